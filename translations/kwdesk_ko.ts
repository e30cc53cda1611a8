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
</context>
</TS>
