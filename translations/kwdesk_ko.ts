<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>kwdesk</name>
    <message>
        <source>菜单</source>
        <translation>메뉴</translation>
    </message>
    <message>
        <source>打开(&amp;O)</source>
        <translation>열기(&amp;O)</translation>
    </message>
    <message>
        <source>载入窗口1</source>
        <translation>창 1 – 요약</translation>
    </message>
    <message>
        <source>载入窗口2</source>
        <translation>창 2 – itemscout 연관 키워드</translation>
    </message>
    <message>
        <source>载入窗口3</source>
        <translation>창 3 – itemscout 카테고리 키워드</translation>
    </message>
    <message>
        <source>载入窗口4</source>
        <translation>창 4 – PANDA 연관 키워드</translation>
    </message>
    <message>
        <source>载入窗口5</source>
        <translation>창 5 – PANDA 카테고리 키워드</translation>
    </message>
    <message>
        <source>载入窗口6</source>
        <translation>창 6 – 즐겨찾기</translation>
    </message>
    <message>
        <source>关键词历史</source>
        <translation>키워드 이력</translation>
    </message>
    <message>
        <source>扩展关键词</source>
        <translation>키워드 확장</translation>
    </message>
    <message>
        <source>提醒</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>窗口(&amp;W)</source>
        <translation>창(&amp;W)</translation>
    </message>
    <message>
        <source>窗口列表</source>
        <translation>창 목록</translation>
    </message>
    <message>
        <source>全部关闭</source>
        <translation>모두 닫기</translation>
    </message>
    <message>
        <source>背景(&amp;B)</source>
        <translation>배경(&amp;B)</translation>
    </message>
    <message>
        <source>设置背景色</source>
        <translation>배경색 설정</translation>
    </message>
    <message>
        <source>设置背景图</source>
        <translation>배경 이미지 설정</translation>
    </message>
    <message>
        <source>写入标题</source>
        <translation>제목 쓰기</translation>
    </message>
    <message>
        <source>将当前剪贴板中的文本粘贴到当前光标位置</source>
        <translation>클립보드의 텍스트를 현재 커서 위치에 붙여넣습니다</translation>
    </message>
    <message>
        <source>其它(&amp;E)</source>
        <translation>기타(&amp;E)</translation>
    </message>
    <message>
        <source>查找窗口(&amp;F)</source>
        <translation>찾기 창(&amp;F)</translation>
    </message>
    <message>
        <source>显示或隐藏查找窗口</source>
        <translation>찾기 창을 표시하거나 숨깁니다</translation>
    </message>
    <message>
        <source>工作窗口(&amp;W)</source>
        <translation>작업 창(&amp;W)</translation>
    </message>
    <message>
        <source>显示或隐藏工作窗口</source>
        <translation>작업 창을 표시하거나 숨깁니다</translation>
    </message>
    <message>
        <source>输出窗口(&amp;O)</source>
        <translation>출력 창(&amp;O)</translation>
    </message>
    <message>
        <source>显示或隐藏输出窗口</source>
        <translation>출력 창을 표시하거나 숨깁니다</translation>
    </message>
    <message>
        <source>文件工具条(&amp;T)</source>
        <translation>파일 도구 모음(&amp;T)</translation>
    </message>
    <message>
        <source>显示或隐藏文件操作工具条</source>
        <translation>파일 도구 모음을 표시하거나 숨깁니다</translation>
    </message>
    <message>
        <source>编辑工具条(&amp;E)</source>
        <translation>편집 도구 모음(&amp;E)</translation>
    </message>
    <message>
        <source>显示或隐藏编辑操作工具条</source>
        <translation>편집 도구 모음을 표시하거나 숨깁니다</translation>
    </message>
    <message>
        <source>状态条(&amp;S)</source>
        <translation>상태 표시줄(&amp;S)</translation>
    </message>
    <message>
        <source>显示或隐藏状态条</source>
        <translation>상태 표시줄을 표시하거나 숨깁니다</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>도움말(&amp;H)</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>시스템 언어</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>프로그램 정보(&amp;A)</translation>
    </message>
    <message>
        <source>显示关于对话框</source>
        <translation>프로그램 정보를 표시합니다</translation>
    </message>
    <message>
        <source>收藏关键词</source>
        <translation>즐겨찾기에 추가</translation>
    </message>
    <message>
        <source>查询关键词</source>
        <translation>키워드 조회</translation>
    </message>
    <message>
        <source>去Naver搜索</source>
        <translation>네이버에서 검색</translation>
    </message>
    <message>
        <source>翻译Papago</source>
        <translation>파파고 번역</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>데이터 저장</translation>
    </message>
    <message>
        <source>查看历史</source>
        <translation>이력 보기</translation>
    </message>
    <message>
        <source>跟踪关键词</source>
        <translation>키워드 추적</translation>
    </message>
    <message>
        <source>取消跟踪</source>
        <translation>추적 해제</translation>
    </message>
    <message>
        <source>删除关键词</source>
        <translation>키워드 삭제</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>데이터 가져오기</translation>
    </message>
    <message>
        <source>查询排名</source>
        <translation>순위 조회</translation>
    </message>
    <message>
        <source>查询所有排名</source>
        <translation>전체 순위 조회</translation>
    </message>
    <message>
        <source>清空数据</source>
        <translation>모두 삭제</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>번호</translation>
    </message>
    <message>
        <source>关键词</source>
        <translation>키워드</translation>
    </message>
    <message>
        <source>出处</source>
        <translation>출처</translation>
    </message>
    <message>
        <source>代表分类</source>
        <translation>대표 분류</translation>
    </message>
    <message>
        <source>重复次数</source>
        <translation>중복 수</translation>
    </message>
    <message>
        <source>分类</source>
        <translation>카테고리</translation>
    </message>
    <message>
        <source>PC搜索量</source>
        <translation>PC 검색량</translation>
    </message>
    <message>
        <source>手机搜索量</source>
        <translation>모바일 검색량</translation>
    </message>
    <message>
        <source>总搜索量</source>
        <translation>총 검색량</translation>
    </message>
    <message>
        <source>商品数</source>
        <translation>상품수</translation>
    </message>
    <message>
        <source>竞争强度</source>
        <translation>경쟁강도</translation>
    </message>
    <message>
        <source>PC广告单价</source>
        <translation>PC 광고단가</translation>
    </message>
    <message>
        <source>手机广告单介</source>
        <translation>모바일 광고단가</translation>
    </message>
    <message>
        <source>PC点击率</source>
        <translation>PC 클릭률</translation>
    </message>
    <message>
        <source>手机点击率</source>
        <translation>모바일 클릭률</translation>
    </message>
    <message>
        <source>平均点击量</source>
        <translation>평균 클릭수</translation>
    </message>
    <message>
        <source>广告竞争率</source>
        <translation>광고 경쟁률</translation>
    </message>
    <message>
        <source>点击广告比率</source>
        <translation>광고 클릭 비율</translation>
    </message>
    <message>
        <source>搜索量</source>
        <translation>검색량</translation>
    </message>
    <message>
        <source>竞争率</source>
        <translation>경쟁률</translation>
    </message>
    <message>
        <source>平均单价</source>
        <translation>평균 가격</translation>
    </message>
    <message>
        <source>6个月销售额</source>
        <translation>6개월 매출</translation>
    </message>
    <message>
        <source>6个月销售数量</source>
        <translation>6개월 판매량</translation>
    </message>
    <message>
        <source>广告单价</source>
        <translation>광고단가</translation>
    </message>
    <message>
        <source>动销率</source>
        <translation>판매 상품 비율</translation>
    </message>
    <message>
        <source>捆绑销售</source>
        <translation>묶음 판매</translation>
    </message>
    <message>
        <source>海外购</source>
        <translation>해외직구</translation>
    </message>
    <message>
        <source>展现率</source>
        <translation>노출률</translation>
    </message>
    <message>
        <source>购物排名</source>
        <translation>쇼핑 순위</translation>
    </message>
    <message>
        <source>购物评价</source>
        <translation>쇼핑 리뷰</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>유형</translation>
    </message>
    <message>
        <source>流量</source>
        <translation>조회수</translation>
    </message>
    <message>
        <source>购物转换率</source>
        <translation>쇼핑 전환율</translation>
    </message>
    <message>
        <source>参考数</source>
        <translation>참고값</translation>
    </message>
    <message>
        <source>转化率</source>
        <translation>전환율</translation>
    </message>
    <message>
        <source>广告费</source>
        <translation>광고비</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>파라미터</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>来源</source>
        <translation>경로</translation>
    </message>
    <message>
        <source>itemscout 搜索量</source>
        <translation>itemscout 검색량</translation>
    </message>
    <message>
        <source>itemscout 商品数</source>
        <translation>itemscout 상품수</translation>
    </message>
    <message>
        <source>itemscout 竞争率</source>
        <translation>itemscout 경쟁률</translation>
    </message>
    <message>
        <source>PANDA 搜索量</source>
        <translation>PANDA 검색량</translation>
    </message>
    <message>
        <source>PANDA 商品数</source>
        <translation>PANDA 상품수</translation>
    </message>
    <message>
        <source>PANDA 竞争率</source>
        <translation>PANDA 경쟁률</translation>
    </message>
    <message>
        <source>排名</source>
        <translation>순위</translation>
    </message>
    <message>
        <source>失败原因</source>
        <translation>실패 원인</translation>
    </message>
    <message>
        <source>之前</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>之后</source>
        <translation>이후</translation>
    </message>
    <message>
        <source>界面语言将在下次启动时更换。</source>
        <translation>다음 실행부터 선택한 언어로 표시됩니다.</translation>
    </message>
    <message>
        <source>未能保存语言设置：%1</source>
        <translation>언어 설정을 저장하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>但环境变量 KWDESK_LANGUAGE（%1）优先于这一设置。</source>
        <translation>단, 환경 변수 KWDESK_LANGUAGE(%1)가 이 설정보다 우선합니다.</translation>
    </message>
    <message>
        <source>没有可扩展的关键词</source>
        <translation>확장할 키워드가 없습니다</translation>
    </message>
    <message>
        <source>正在扩展“%1”：%2</source>
        <translation>“%1” 확장 중: %2</translation>
    </message>
    <message>
        <source>正在扩展“%1”：最多 %2 个关键词…</source>
        <translation>“%1” 확장 중: 최대 키워드 %2개…</translation>
    </message>
    <message>
        <source>正在扩展“%1”：已查询 %2 / %3 个关键词，失败 %4 个（第 %5 层：%6）</source>
        <translation>“%1” 확장 중: 키워드 %2 / %3개 조회, 실패 %4개 (%5단계: %6)</translation>
    </message>
    <message>
        <source>扩展“%1”：%2</source>
        <translation>“%1” 확장: %2</translation>
    </message>
    <message>
        <source>扩展“%1”完成：%2 个关键词，其中 %3 个查询失败（排在最后）</source>
        <translation>“%1” 확장 완료: 키워드 %2개, 그중 %3개 조회 실패(맨 아래 표시)</translation>
    </message>
    <message>
        <source>扩展“%1”完成：%2 个关键词，文件在 %3</source>
        <translation>“%1” 확장 완료: 키워드 %2개, 파일 위치 %3</translation>
    </message>
    <message>
        <source>收藏文件已损坏，已另存为 %1</source>
        <translation>즐겨찾기 파일이 손상되어 %1(으)로 따로 저장했습니다</translation>
    </message>
    <message>
        <source>收藏文件正被其他程序使用，本次修改未保存</source>
        <translation>다른 프로그램이 즐겨찾기 파일을 사용 중이라 이번 변경은 저장되지 않았습니다</translation>
    </message>
    <message>
        <source>收藏文件无法写入，本次修改未保存</source>
        <translation>즐겨찾기 파일에 쓸 수 없어 이번 변경은 저장되지 않았습니다</translation>
    </message>
    <message>
        <source>确定要清空全部 %1 条收藏吗？</source>
        <translation>즐겨찾기 %1개를 모두 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>询问？</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>itemscout关联词</source>
        <translation>itemscout 연관어</translation>
    </message>
    <message>
        <source>itemscout分类词</source>
        <translation>itemscout 카테고리</translation>
    </message>
    <message>
        <source>PANDA相关词</source>
        <translation>PANDA 연관어</translation>
    </message>
    <message>
        <source>PANDA分类词</source>
        <translation>PANDA 카테고리</translation>
    </message>
    <message>
        <source>我的收藏</source>
        <translation>즐겨찾기</translation>
    </message>
    <message>
        <source>季节性：%1 · 年增长 %2 · 近3月增长 %3 · 下次旺季 %4</source>
        <translation>시즌: %1 · 전년 대비 %2 · 최근 3개월 %3 · 다음 성수기 %4</translation>
    </message>
    <message>
        <source>无</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>1月</source>
        <translation>1월</translation>
    </message>
    <message>
        <source>2月</source>
        <translation>2월</translation>
    </message>
    <message>
        <source>3月</source>
        <translation>3월</translation>
    </message>
    <message>
        <source>4月</source>
        <translation>4월</translation>
    </message>
    <message>
        <source>5月</source>
        <translation>5월</translation>
    </message>
    <message>
        <source>6月</source>
        <translation>6월</translation>
    </message>
    <message>
        <source>7月</source>
        <translation>7월</translation>
    </message>
    <message>
        <source>8月</source>
        <translation>8월</translation>
    </message>
    <message>
        <source>9月</source>
        <translation>9월</translation>
    </message>
    <message>
        <source>10月</source>
        <translation>10월</translation>
    </message>
    <message>
        <source>11月</source>
        <translation>11월</translation>
    </message>
    <message>
        <source>12月</source>
        <translation>12월</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>数据分歧：itemscout 与 PANDA 的搜索量相差两倍以上</source>
        <translation>데이터 차이: itemscout와 PANDA의 검색량이 2배 이상 차이 납니다</translation>
    </message>
    <message>
        <source>数据分歧：itemscout 与 PANDA 的%1分级不同（颜色不同）</source>
        <translation>데이터 차이: itemscout와 PANDA의 %1 등급이 다릅니다(색상이 다름)</translation>
    </message>
    <message>
        <source>深度</source>
        <translation>단계</translation>
    </message>
    <message>
        <source>查询失败</source>
        <translation>조회 실패</translation>
    </message>
    <message>
        <source>年增长</source>
        <translation>전년 대비</translation>
    </message>
    <message>
        <source>近3月增长</source>
        <translation>최근 3개월</translation>
    </message>
    <message>
        <source>季节性</source>
        <translation>시즌성</translation>
    </message>
    <message>
        <source>旺季</source>
        <translation>성수기</translation>
    </message>
    <message>
        <source>下次旺季</source>
        <translation>다음 성수기</translation>
    </message>
    <message>
        <source>数据分歧</source>
        <translation>데이터 차이</translation>
    </message>
    <message>
        <source>是</source>
        <translation>예</translation>
    </message>
    <message>
        <source>否</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>%1 繁忙 (%2)，%3 秒后重试 (%4/%5)</source>
        <translation>%1 요청 과다 (%2), %3초 후 재시도 (%4/%5)</translation>
    </message>
    <message>
        <source>窗口查询</source>
        <translation>창 조회</translation>
    </message>
    <message>
        <source>命令行查询</source>
        <translation>명령줄 조회</translation>
    </message>
    <message>
        <source>批量查询</source>
        <translation>일괄 조회</translation>
    </message>
    <message>
        <source>跟踪</source>
        <translation>추적</translation>
    </message>
    <message>
        <source>扩展</source>
        <translation>확장</translation>
    </message>
    <message>
        <source>排名查询</source>
        <translation>순위 조회</translation>
    </message>
    <message>
        <source>无排名</source>
        <translation>순위 없음</translation>
    </message>
    <message>
        <source>排名上升</source>
        <translation>순위 상승</translation>
    </message>
    <message>
        <source>排名下降</source>
        <translation>순위 하락</translation>
    </message>
    <message>
        <source>排名丢失</source>
        <translation>순위 이탈</translation>
    </message>
    <message>
        <source>排名出现</source>
        <translation>순위 진입</translation>
    </message>
    <message>
        <source>搜索量上升</source>
        <translation>검색량 증가</translation>
    </message>
    <message>
        <source>搜索量下降</source>
        <translation>검색량 감소</translation>
    </message>
    <message>
        <source>竞争率变化</source>
        <translation>경쟁률 변화</translation>
    </message>
    <message>
        <source>无法写入文件 %1</source>
        <translation>파일 %1에 쓸 수 없습니다</translation>
    </message>
    <message>
        <source>无法读取文件 %1</source>
        <translation>파일 %1을(를) 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>%1 不是 Excel 工作簿 (.xlsx)</source>
        <translation>%1은(는) Excel 통합 문서(.xlsx)가 아닙니다</translation>
    </message>
    <message>
        <source>文件 %1 已损坏</source>
        <translation>파일 %1이(가) 손상되었습니다</translation>
    </message>
    <message>
        <source>文件 %1 解压后过大，未读取</source>
        <translation>파일 %1은(는) 압축을 풀면 너무 커서 읽지 않았습니다</translation>
    </message>
    <message>
        <source>已取消: %1</source>
        <translation>취소됨: %1</translation>
    </message>
    <message>
        <source>查询排名 %1/%2</source>
        <translation>순위 조회 중 %1/%2</translation>
    </message>
    <message>
        <source>没有可查询排名的收藏</source>
        <translation>순위를 조회할 즐겨찾기가 없습니다</translation>
    </message>
    <message>
        <source>查询排名完毕 %1/%2</source>
        <translation>순위 조회 완료 %1/%2</translation>
    </message>
    <message>
        <source>，失败 %1 个</source>
        <translation>, 실패 %1개</translation>
    </message>
    <message>
        <source>，%1 个已删除</source>
        <translation>, %1개 삭제됨</translation>
    </message>
    <message>
        <source>，收藏文件正被其他程序使用，部分排名未保存</source>
        <translation>, 다른 프로그램이 즐겨찾기 파일을 사용 중이라 일부 순위를 저장하지 못했습니다</translation>
    </message>
    <message>
        <source>，收藏文件无法写入，部分排名未保存</source>
        <translation>, 즐겨찾기 파일에 쓸 수 없어 일부 순위를 저장하지 못했습니다</translation>
    </message>
    <message>
        <source>正在处理上一个文件，请稍候</source>
        <translation>이전 파일을 처리하는 중입니다. 잠시 기다려 주세요</translation>
    </message>
    <message>
        <source>%1 已存在。
要替换它吗？</source>
        <translation>%1이(가) 이미 있습니다.
바꾸시겠습니까?</translation>
    </message>
    <message>
        <source>正在保存数据</source>
        <translation>데이터 저장 중</translation>
    </message>
    <message>
        <source>保存数据 → %1</source>
        <translation>데이터 저장 → %1</translation>
    </message>
    <message>
        <source>正在保存数据 %1/%2</source>
        <translation>데이터 저장 중 %1/%2</translation>
    </message>
    <message>
        <source>保存数据失败</source>
        <translation>데이터 저장 실패</translation>
    </message>
    <message>
        <source>保存完毕: %1 行 → %2</source>
        <translation>저장 완료: %1행 → %2</translation>
    </message>
    <message>
        <source>正在导入数据</source>
        <translation>데이터 가져오는 중</translation>
    </message>
    <message>
        <source>导入数据 ← %1</source>
        <translation>데이터 가져오기 ← %1</translation>
    </message>
    <message>
        <source>导入数据失败</source>
        <translation>데이터 가져오기 실패</translation>
    </message>
    <message>
        <source>导入完毕: %1 行</source>
        <translation>가져오기 완료: %1행</translation>
    </message>
    <message>
        <source>未能记下已看过的提醒：</source>
        <translation>확인한 알림을 기록하지 못했습니다: </translation>
    </message>
    <message>
        <source>读取历史失败：</source>
        <translation>이력을 읽지 못했습니다: </translation>
    </message>
    <message>
        <source>在结果列表的右键菜单中选择“查看历史”，查看一个关键词的历次读数</source>
        <translation>결과 목록의 오른쪽 클릭 메뉴에서 “이력 보기”를 선택하면 키워드의 조회 기록을 볼 수 있습니다</translation>
    </message>
    <message>
        <source>关键词：%1 · 正在读取历史…</source>
        <translation>키워드: %1 · 이력 읽는 중…</translation>
    </message>
    <message>
        <source>关键词：%1 · 查询 %2 次 · 排名查询 %3 次</source>
        <translation>키워드: %1 · 조회 %2회 · 순위 조회 %3회</translation>
    </message>
</context>
</TS>
