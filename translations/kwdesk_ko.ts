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
        <source>正在查询</source>
        <translation>조회 중</translation>
    </message>
    <message>
        <source>正在查询keyword编码</source>
        <translation>키워드 ID 조회 중</translation>
    </message>
    <message>
        <source>正在查询相关关键词1</source>
        <translation>연관 키워드 조회 중</translation>
    </message>
    <message>
        <source>正在查询相关关键词具体数据</source>
        <translation>연관 키워드 상세 데이터 조회 중</translation>
    </message>
    <message>
        <source>正在处理数组中</source>
        <translation>데이터 처리 중</translation>
    </message>
    <message>
        <source>完毕</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>查询完毕</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>关键词编号</source>
        <translation>키워드 ID</translation>
    </message>
    <message>
        <source>关键词统计</source>
        <translation>키워드 통계</translation>
    </message>
    <message>
        <source>相关关键词</source>
        <translation>연관 키워드</translation>
    </message>
    <message>
        <source>开放市场关键词</source>
        <translation>오픈마켓 키워드</translation>
    </message>
    <message>
        <source>关键词数据</source>
        <translation>키워드 데이터</translation>
    </message>
    <message>
        <source>分类关键词</source>
        <translation>카테고리 키워드</translation>
    </message>
    <message>
        <source>商品图片</source>
        <translation>상품 이미지</translation>
    </message>
    <message>
        <source>实时数据</source>
        <translation>실시간 데이터</translation>
    </message>
    <message>
        <source>相关词</source>
        <translation>연관 키워드</translation>
    </message>
    <message>
        <source>分类词</source>
        <translation>카테고리 키워드</translation>
    </message>
    <message>
        <source>趋势图</source>
        <translation>검색 추이</translation>
    </message>
    <message>
        <source>连接失败</source>
        <translation>연결 실패</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>시간 초과</translation>
    </message>
    <message>
        <source>证书无效</source>
        <translation>인증서 오류</translation>
    </message>
    <message>
        <source>答复无法读取</source>
        <translation>응답을 읽을 수 없음</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>취소됨</translation>
    </message>
    <message>
        <source>公告页面</source>
        <translation>공지 페이지</translation>
    </message>
    <message>
        <source>公告内容</source>
        <translation>공지 내용</translation>
    </message>
    <message>
        <source>更新文档中没有下载地址</source>
        <translation>업데이트 문서에 다운로드 주소가 없습니다</translation>
    </message>
    <message>
        <source>更新文档中没有 SHA-256 校验值，未经校验的文件不下载</source>
        <translation>업데이트 문서에 SHA-256 체크섬이 없습니다. 검증할 수 없는 파일은 다운로드하지 않습니다</translation>
    </message>
    <message>
        <source>下载的文件与更新文档中的 SHA-256 校验值不符，已删除</source>
        <translation>다운로드한 파일이 업데이트 문서의 SHA-256 체크섬과 달라 삭제했습니다</translation>
    </message>
    <message>
        <source>下载的文件是空的，已拒绝</source>
        <translation>다운로드한 파일이 비어 있어 거부했습니다</translation>
    </message>
    <message>
        <source>下载已取消</source>
        <translation>다운로드가 취소되었습니다</translation>
    </message>
    <message>
        <source>下载地址（或其转向的地址）不是 https 地址，已拒绝</source>
        <translation>다운로드 주소(또는 리디렉션된 주소)가 https가 아니어서 거부했습니다</translation>
    </message>
    <message>
        <source>无法把下载的程序设为可执行</source>
        <translation>다운로드한 프로그램을 실행 가능하게 설정할 수 없습니다</translation>
    </message>
    <message>
        <source>公告页面中没有文档内容的编号</source>
        <translation>공지 페이지에 문서 내용 번호가 없습니다</translation>
    </message>
    <message>
        <source>正在插入超级列表框......         %1/%2</source>
        <translation>목록에 추가 중......         %1/%2</translation>
    </message>
    <message>
        <source>查询失败，数据不完整：%1</source>
        <translation>조회 실패, 일부 데이터 누락: %1</translation>
    </message>
    <message>
        <source>itemscout %1: %2</source>
        <translation>itemscout %1: %2</translation>
    </message>
    <message>
        <source>itemscout: %1</source>
        <translation>itemscout: %1</translation>
    </message>
    <message>
        <source>PANDA %1: %2</source>
        <translation>PANDA %1: %2</translation>
    </message>
    <message>
        <source>PANDA: %1</source>
        <translation>PANDA: %1</translation>
    </message>
    <message>
        <source>服务器错误 %1</source>
        <translation>서버 오류 %1</translation>
    </message>
    <message>
        <source>正在查询%1</source>
        <translation>조회 중 %1</translation>
    </message>
    <message>
        <source>时间线记录失败：%1（%2）</source>
        <translation>타임라인 기록 실패: %1(%2)</translation>
    </message>
    <message>
        <source>进度：%1 MB / %2 MB  速度：%3 KB / S</source>
        <translation>진행: %1 MB / %2 MB  속도: %3 KB/s</translation>
    </message>
    <message>
        <source>无法保留旧程序的备份：%1</source>
        <translation>기존 프로그램의 백업을 남길 수 없습니다: %1</translation>
    </message>
    <message>
        <source>找不到程序文件 %1，无法替换程序。</source>
        <translation>프로그램 파일 %1을(를) 찾을 수 없어 교체할 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 是由软件包安装的，请用软件包管理器更新 kwdesk（安装新版本的 .deb 软件包），这里不替换它。完整版仍可点击“下载完整版”下载。</source>
        <translation>%1은(는) 패키지로 설치되어 여기서 교체하지 않습니다. 패키지 관리자로 kwdesk를 업데이트하세요(새 버전의 .deb 패키지 설치). 전체 버전은 “전체 버전 받기”로 받을 수 있습니다.</translation>
    </message>
    <message>
        <source>程序所在的文件夹 %1 不可写，无法在这里替换程序。请用软件包（.deb）或有写入权限的用户更新 kwdesk。完整版仍可点击“下载完整版”下载。</source>
        <translation>프로그램 폴더 %1에 쓸 수 없어 여기서 교체할 수 없습니다. 패키지(.deb)나 쓰기 권한이 있는 사용자로 kwdesk를 업데이트하세요. 전체 버전은 “전체 버전 받기”로 받을 수 있습니다.</translation>
    </message>
    <message>
        <source>无法替换程序：%1</source>
        <translation>프로그램을 교체할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>%1的地址不是 https 地址，已拒绝：%2</source>
        <translation>%1 주소가 https가 아니어서 거부했습니다: %2</translation>
    </message>
    <message>
        <source>读取%1超时</source>
        <translation>%1 읽기 시간 초과</translation>
    </message>
    <message>
        <source>读取%1已取消</source>
        <translation>%1 읽기가 취소되었습니다</translation>
    </message>
    <message>
        <source>%1转向了不是 https 的地址，已拒绝</source>
        <translation>%1이(가) https가 아닌 주소로 리디렉션되어 거부했습니다</translation>
    </message>
    <message>
        <source>%1没有应答（%2）</source>
        <translation>%1에서 응답 없음(%2)</translation>
    </message>
    <message>
        <source>%1应答 HTTP %2</source>
        <translation>%1 응답: HTTP %2</translation>
    </message>
    <message>
        <source>下载地址不是 https 地址，已拒绝：%1</source>
        <translation>다운로드 주소가 https가 아니어서 거부했습니다: %1</translation>
    </message>
    <message>
        <source>更新文档中的 SHA-256 校验值无效：%1</source>
        <translation>업데이트 문서의 SHA-256 체크섬이 올바르지 않습니다: %1</translation>
    </message>
    <message>
        <source>无法写入文件：%1</source>
        <translation>파일에 쓸 수 없습니다: %1</translation>
    </message>
    <message>
        <source>下载失败：%1（%2）</source>
        <translation>다운로드 실패: %1(%2)</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>  》》</source>
        <translation>  »  </translation>
    </message>
    <message>
        <source>状态：</source>
        <translation>상태:</translation>
    </message>
    <message>
        <source>运行中</source>
        <translation>실행 중</translation>
    </message>
    <message>
        <source>具体内容</source>
        <translation>세부 정보</translation>
    </message>
    <message>
        <source>Vornell演示案例</source>
        <translation>Vornell 데모</translation>
    </message>
    <message>
        <source>没有可查看历史的关键词</source>
        <translation>이력을 볼 키워드가 없습니다</translation>
    </message>
    <message>
        <source>kwdesk %1
关键词调研工具</source>
        <translation>kwdesk %1
키워드 분석 도구</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>프로그램 정보</translation>
    </message>
    <message>
        <source>请输入关键词</source>
        <translation>키워드를 입력하세요</translation>
    </message>
    <message>
        <source>友情提醒</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>关键词“%1”未能写入历史文件</source>
        <translation>키워드 “%1”을(를) 이력 파일에 기록하지 못했습니다</translation>
    </message>
    <message>
        <source>以下工作还没有完成：
%1

要等它完成后退出，还是停止它立即退出？（停止的保存不写入文件，停止的导入不添加数据）</source>
        <translation>다음 작업이 아직 끝나지 않았습니다:
%1

끝난 뒤 종료할까요, 아니면 중지하고 바로 종료할까요? (중지한 저장은 파일을 쓰지 않고, 중지한 가져오기는 데이터를 추가하지 않습니다)</translation>
    </message>
    <message>
        <source>询问？</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>完成后退出</source>
        <translation>완료 후 종료</translation>
    </message>
    <message>
        <source>停止并退出</source>
        <translation>중지 후 종료</translation>
    </message>
    <message>
        <source>当前还有未关闭的窗口，确定要退出吗？</source>
        <translation>아직 열려 있는 창이 있습니다. 종료하시겠습니까?</translation>
    </message>
    <message>
        <source>完成后退出…</source>
        <translation>완료 후 종료…</translation>
    </message>
    <message>
        <source>跟踪“%1”失败：%2</source>
        <translation>“%1” 추적 실패: %2</translation>
    </message>
    <message>
        <source>取消跟踪“%1”失败：%2</source>
        <translation>“%1” 추적 해제 실패: %2</translation>
    </message>
    <message>
        <source>已跟踪“%1”</source>
        <translation>“%1” 추적을 시작했습니다</translation>
    </message>
    <message>
        <source>“%1”已在跟踪中</source>
        <translation>“%1”은(는) 이미 추적 중입니다</translation>
    </message>
    <message>
        <source>已取消跟踪“%1”</source>
        <translation>“%1” 추적을 해제했습니다</translation>
    </message>
    <message>
        <source>“%1”不在跟踪中</source>
        <translation>“%1”은(는) 추적 중이 아닙니다</translation>
    </message>
    <message>
        <source>新提醒 %1 条</source>
        <translation>새 알림 %1건</translation>
    </message>
    <message>
        <source>没有可跟踪的关键词</source>
        <translation>추적할 키워드가 없습니다</translation>
    </message>
    <message>
        <source>检查更新失败：%1</source>
        <translation>업데이트 확인 실패: %1</translation>
    </message>
    <message>
        <source>运行时异常</source>
        <translation>실행 오류</translation>
    </message>
    <message>
        <source>俘获到异常,代码值为: %1, 描述为: %2</source>
        <translation>예외 발생, 코드: %1, 설명: %2</translation>
    </message>
    <message>
        <source>程序在运行时抛出了未被管理的异常</source>
        <translation>프로그램 실행 중 처리되지 않은 예외가 발생했습니다</translation>
    </message>
    <message>
        <source>趋势图无法显示：以 root 身份运行时须设置环境变量 QTWEBENGINE_DISABLE_SANDBOX=1</source>
        <translation>검색 추이를 표시할 수 없음: root로 실행할 때는 환경 변수 QTWEBENGINE_DISABLE_SANDBOX=1을 설정해야 합니다</translation>
    </message>
    <message>
        <source>趋势图无法显示：找不到浏览器引擎的 QtWebEngineProcess</source>
        <translation>검색 추이를 표시할 수 없음: 브라우저 엔진의 QtWebEngineProcess를 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>趋势图无法显示：程序中缺少 ECharts 图表库</source>
        <translation>검색 추이를 표시할 수 없음: 프로그램에 ECharts 차트 라이브러리가 없습니다</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>최대</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>최소</translation>
    </message>
    <message>
        <source>旺季</source>
        <translation>성수기</translation>
    </message>
    <message>
        <source>Naver排名</source>
        <translation>네이버 순위</translation>
    </message>
    <message>
        <source>Pand排名</source>
        <translation>PANDA 순위</translation>
    </message>
    <message>
        <source>数据视图</source>
        <translation>데이터 보기</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>새로고침</translation>
    </message>
    <message>
        <source>趋势图无法显示：浏览器引擎未能运行</source>
        <translation>검색 추이를 표시할 수 없음: 브라우저 엔진이 실행되지 않았습니다</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>지금 업데이트</translation>
    </message>
    <message>
        <source>立即启动</source>
        <translation>지금 시작</translation>
    </message>
    <message>
        <source>主要窗口</source>
        <translation>메인 창</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>소프트웨어 업데이트</translation>
    </message>
    <message>
        <source>下载完整版</source>
        <translation>전체 버전 받기</translation>
    </message>
    <message>
        <source>更新公告：</source>
        <translation>공지사항:</translation>
    </message>
    <message>
        <source>没有设置完整版文档的地址（KWDESK_FULL_NOTICE_URL），无法下载完整版</source>
        <translation>전체 버전 문서 주소(KWDESK_FULL_NOTICE_URL)가 설정되지 않아 전체 버전을 받을 수 없습니다</translation>
    </message>
    <message>
        <source>无法读取完整版文档：%1</source>
        <translation>전체 버전 문서를 읽을 수 없습니다: %1</translation>
    </message>
    <message>
        <source>无法启动新程序：%1</source>
        <translation>새 프로그램을 시작할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>下载完毕</source>
        <translation>다운로드 완료</translation>
    </message>
    <message>
        <source>信息:</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>更新失败</source>
        <translation>업데이트 실패</translation>
    </message>
    <message>
        <source>请在：设计器－布局内容－选择MDI布局器－然后左侧调整该布局器大小</source>
        <translation>디자이너의 레이아웃에서 MDI 레이아웃을 선택한 뒤 왼쪽에서 크기를 조정하세요</translation>
    </message>
    <message>
        <source>温馨提示！</source>
        <translation>안내</translation>
    </message>
    <message>
        <source>确定要关闭【%1】吗？</source>
        <translation>【%1】 창을 닫으시겠습니까?</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>창</translation>
    </message>
    <message>
        <source>选择窗口：</source>
        <translation>창 선택:</translation>
    </message>
    <message>
        <source>激活</source>
        <translation>활성화</translation>
    </message>
    <message>
        <source>横向排列</source>
        <translation>가로 정렬</translation>
    </message>
    <message>
        <source>纵向排列</source>
        <translation>세로 정렬</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>창 닫기</translation>
    </message>
    <message>
        <source>关闭所有窗口</source>
        <translation>모든 창 닫기</translation>
    </message>
    <message>
        <source>没有设置数据库（database/host）</source>
        <translation>데이터베이스가 설정되지 않았습니다(database/host)</translation>
    </message>
    <message>
        <source>时间线文件已损坏，已另存为 %1</source>
        <translation>타임라인 파일이 손상되어 %1(으)로 따로 보관했습니다</translation>
    </message>
    <message>
        <source>时间线由更新版本的 kwdesk 写入（版本 %1），本程序不能写入</source>
        <translation>타임라인이 더 새로운 버전의 kwdesk로 기록되어(버전 %1) 이 프로그램에서는 기록할 수 없습니다</translation>
    </message>
    <message>
        <source>%1: 无法创建文件夹</source>
        <translation>%1: 폴더를 만들 수 없습니다</translation>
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
