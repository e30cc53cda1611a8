<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>kwdesk</name>
    <message>
        <source>菜单</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>打开(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>载入窗口1</source>
        <translation>Window 1 – Summary</translation>
    </message>
    <message>
        <source>载入窗口2</source>
        <translation>Window 2 – itemscout related keywords</translation>
    </message>
    <message>
        <source>载入窗口3</source>
        <translation>Window 3 – itemscout category keywords</translation>
    </message>
    <message>
        <source>载入窗口4</source>
        <translation>Window 4 – PANDA related keywords</translation>
    </message>
    <message>
        <source>载入窗口5</source>
        <translation>Window 5 – PANDA category keywords</translation>
    </message>
    <message>
        <source>载入窗口6</source>
        <translation>Window 6 – Favourites</translation>
    </message>
    <message>
        <source>关键词历史</source>
        <translation>Keyword history</translation>
    </message>
    <message>
        <source>扩展关键词</source>
        <translation>Expand keyword</translation>
    </message>
    <message>
        <source>提醒</source>
        <translation>Alerts</translation>
    </message>
    <message>
        <source>窗口(&amp;W)</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>窗口列表</source>
        <translation>Window list</translation>
    </message>
    <message>
        <source>全部关闭</source>
        <translation>Close all</translation>
    </message>
    <message>
        <source>背景(&amp;B)</source>
        <translation>&amp;Background</translation>
    </message>
    <message>
        <source>设置背景色</source>
        <translation>Set background colour</translation>
    </message>
    <message>
        <source>设置背景图</source>
        <translation>Set background image</translation>
    </message>
    <message>
        <source>写入标题</source>
        <translation>Write title</translation>
    </message>
    <message>
        <source>将当前剪贴板中的文本粘贴到当前光标位置</source>
        <translation>Pastes the clipboard&apos;s text at the cursor</translation>
    </message>
    <message>
        <source>其它(&amp;E)</source>
        <translation>Oth&amp;er</translation>
    </message>
    <message>
        <source>查找窗口(&amp;F)</source>
        <translation>&amp;Find window</translation>
    </message>
    <message>
        <source>显示或隐藏查找窗口</source>
        <translation>Shows or hides the find window</translation>
    </message>
    <message>
        <source>工作窗口(&amp;W)</source>
        <translation>&amp;Work window</translation>
    </message>
    <message>
        <source>显示或隐藏工作窗口</source>
        <translation>Shows or hides the work window</translation>
    </message>
    <message>
        <source>输出窗口(&amp;O)</source>
        <translation>&amp;Output window</translation>
    </message>
    <message>
        <source>显示或隐藏输出窗口</source>
        <translation>Shows or hides the output window</translation>
    </message>
    <message>
        <source>文件工具条(&amp;T)</source>
        <translation>File &amp;toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏文件操作工具条</source>
        <translation>Shows or hides the file toolbar</translation>
    </message>
    <message>
        <source>编辑工具条(&amp;E)</source>
        <translation>&amp;Edit toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏编辑操作工具条</source>
        <translation>Shows or hides the edit toolbar</translation>
    </message>
    <message>
        <source>状态条(&amp;S)</source>
        <translation>&amp;Status bar</translation>
    </message>
    <message>
        <source>显示或隐藏状态条</source>
        <translation>Shows or hides the status bar</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>System language</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>显示关于对话框</source>
        <translation>Shows the program&apos;s version</translation>
    </message>
    <message>
        <source>收藏关键词</source>
        <translation>Add to favourites</translation>
    </message>
    <message>
        <source>查询关键词</source>
        <translation>Look up keyword</translation>
    </message>
    <message>
        <source>去Naver搜索</source>
        <translation>Search on Naver</translation>
    </message>
    <message>
        <source>翻译Papago</source>
        <translation>Translate with Papago</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>查看历史</source>
        <translation>View history</translation>
    </message>
    <message>
        <source>跟踪关键词</source>
        <translation>Track keyword</translation>
    </message>
    <message>
        <source>取消跟踪</source>
        <translation>Stop tracking</translation>
    </message>
    <message>
        <source>删除关键词</source>
        <translation>Delete keyword</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Import data</translation>
    </message>
    <message>
        <source>查询排名</source>
        <translation>Look up rank</translation>
    </message>
    <message>
        <source>查询所有排名</source>
        <translation>Look up all ranks</translation>
    </message>
    <message>
        <source>清空数据</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>关键词</source>
        <translation>Keyword</translation>
    </message>
    <message>
        <source>出处</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>代表分类</source>
        <translation>Main cat.</translation>
    </message>
    <message>
        <source>重复次数</source>
        <translation>Repeats</translation>
    </message>
    <message>
        <source>分类</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>PC搜索量</source>
        <translation>PC searches</translation>
    </message>
    <message>
        <source>手机搜索量</source>
        <translation>Mobile searches</translation>
    </message>
    <message>
        <source>总搜索量</source>
        <translation>Searches</translation>
    </message>
    <message>
        <source>商品数</source>
        <translation>Products</translation>
    </message>
    <message>
        <source>竞争强度</source>
        <translation>Competition</translation>
    </message>
    <message>
        <source>PC广告单价</source>
        <translation>PC CPC</translation>
    </message>
    <message>
        <source>手机广告单介</source>
        <translation>Mobile CPC</translation>
    </message>
    <message>
        <source>PC点击率</source>
        <translation>PC CTR</translation>
    </message>
    <message>
        <source>手机点击率</source>
        <translation>Mobile CTR</translation>
    </message>
    <message>
        <source>平均点击量</source>
        <translation>Avg. clicks</translation>
    </message>
    <message>
        <source>广告竞争率</source>
        <translation>Ad competition</translation>
    </message>
    <message>
        <source>点击广告比率</source>
        <translation>Ad click share</translation>
    </message>
    <message>
        <source>搜索量</source>
        <translation>Searches</translation>
    </message>
    <message>
        <source>竞争率</source>
        <translation>Competition</translation>
    </message>
    <message>
        <source>平均单价</source>
        <translation>Avg. price</translation>
    </message>
    <message>
        <source>6个月销售额</source>
        <translation>Sales (6 mo.)</translation>
    </message>
    <message>
        <source>6个月销售数量</source>
        <translation>Units (6 mo.)</translation>
    </message>
    <message>
        <source>广告单价</source>
        <translation>CPC</translation>
    </message>
    <message>
        <source>动销率</source>
        <translation>Sell-through</translation>
    </message>
    <message>
        <source>捆绑销售</source>
        <translation>Bundles</translation>
    </message>
    <message>
        <source>海外购</source>
        <translation>Overseas</translation>
    </message>
    <message>
        <source>展现率</source>
        <translation>Impressions</translation>
    </message>
    <message>
        <source>购物排名</source>
        <translation>Shopping rank</translation>
    </message>
    <message>
        <source>购物评价</source>
        <translation>Reviews</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>流量</source>
        <translation>Traffic</translation>
    </message>
    <message>
        <source>购物转换率</source>
        <translation>Shop conversion</translation>
    </message>
    <message>
        <source>参考数</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>转化率</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>广告费</source>
        <translation>Ad cost</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>来源</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>itemscout 搜索量</source>
        <translation>itemscout searches</translation>
    </message>
    <message>
        <source>itemscout 商品数</source>
        <translation>itemscout products</translation>
    </message>
    <message>
        <source>itemscout 竞争率</source>
        <translation>itemscout competition</translation>
    </message>
    <message>
        <source>PANDA 搜索量</source>
        <translation>PANDA searches</translation>
    </message>
    <message>
        <source>PANDA 商品数</source>
        <translation>PANDA products</translation>
    </message>
    <message>
        <source>PANDA 竞争率</source>
        <translation>PANDA competition</translation>
    </message>
    <message>
        <source>排名</source>
        <translation>Rank</translation>
    </message>
    <message>
        <source>失败原因</source>
        <translation>Failure reason</translation>
    </message>
    <message>
        <source>之前</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>之后</source>
        <translation>After</translation>
    </message>
    <message>
        <source>界面语言将在下次启动时更换。</source>
        <translation>The window will use this language from the next start.</translation>
    </message>
    <message>
        <source>未能保存语言设置：%1</source>
        <translation>Could not save the language setting: %1</translation>
    </message>
    <message>
        <source>但环境变量 KWDESK_LANGUAGE（%1）优先于这一设置。</source>
        <translation>The environment variable KWDESK_LANGUAGE (%1) takes precedence over it, though.</translation>
    </message>
    <message>
        <source>正在查询</source>
        <translation>Busy</translation>
    </message>
    <message>
        <source>正在查询keyword编码</source>
        <translation>Looking up the keyword&apos;s ID</translation>
    </message>
    <message>
        <source>正在查询相关关键词1</source>
        <translation>Looking up related keywords</translation>
    </message>
    <message>
        <source>正在查询相关关键词具体数据</source>
        <translation>Looking up related keyword figures</translation>
    </message>
    <message>
        <source>正在处理数组中</source>
        <translation>Processing data</translation>
    </message>
    <message>
        <source>完毕</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>查询完毕</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>关键词编号</source>
        <translation>keyword ID</translation>
    </message>
    <message>
        <source>关键词统计</source>
        <translation>keyword stats</translation>
    </message>
    <message>
        <source>相关关键词</source>
        <translation>related keywords</translation>
    </message>
    <message>
        <source>开放市场关键词</source>
        <translation>open-market keywords</translation>
    </message>
    <message>
        <source>关键词数据</source>
        <translation>keyword data</translation>
    </message>
    <message>
        <source>分类关键词</source>
        <translation>category keywords</translation>
    </message>
    <message>
        <source>商品图片</source>
        <translation>product image</translation>
    </message>
    <message>
        <source>实时数据</source>
        <translation>live data</translation>
    </message>
    <message>
        <source>相关词</source>
        <translation>related keywords</translation>
    </message>
    <message>
        <source>分类词</source>
        <translation>category keywords</translation>
    </message>
    <message>
        <source>趋势图</source>
        <translation>Search trend</translation>
    </message>
    <message>
        <source>连接失败</source>
        <translation>connection failed</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>证书无效</source>
        <translation>invalid certificate</translation>
    </message>
    <message>
        <source>答复无法读取</source>
        <translation>unreadable answer</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>公告页面</source>
        <translation>the notice page</translation>
    </message>
    <message>
        <source>公告内容</source>
        <translation>the notice content</translation>
    </message>
    <message>
        <source>更新文档中没有下载地址</source>
        <translation>The update document has no download address</translation>
    </message>
    <message>
        <source>更新文档中没有 SHA-256 校验值，未经校验的文件不下载</source>
        <translation>The update document has no SHA-256 checksum; a file that cannot be verified is not downloaded</translation>
    </message>
    <message>
        <source>下载的文件与更新文档中的 SHA-256 校验值不符，已删除</source>
        <translation>The downloaded file did not match the update document&apos;s SHA-256 checksum and was deleted</translation>
    </message>
    <message>
        <source>下载的文件是空的，已拒绝</source>
        <translation>Refused: the downloaded file is empty</translation>
    </message>
    <message>
        <source>下载已取消</source>
        <translation>Download cancelled</translation>
    </message>
    <message>
        <source>下载地址（或其转向的地址）不是 https 地址，已拒绝</source>
        <translation>Refused: the download address (or the one it redirected to) is not https</translation>
    </message>
    <message>
        <source>无法把下载的程序设为可执行</source>
        <translation>Could not make the downloaded program executable</translation>
    </message>
    <message>
        <source>公告页面中没有文档内容的编号</source>
        <translation>The notice page holds no content ID</translation>
    </message>
    <message>
        <source>正在插入超级列表框......         %1/%2</source>
        <translation>Filling the list......         %1/%2</translation>
    </message>
    <message>
        <source>查询失败，数据不完整：%1</source>
        <translation>Lookup failed, data incomplete: %1</translation>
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
        <translation>server error %1</translation>
    </message>
    <message>
        <source>正在查询%1</source>
        <translation>Looking up %1</translation>
    </message>
    <message>
        <source>时间线记录失败：%1（%2）</source>
        <translation>Could not record in the timeline: %1 (%2)</translation>
    </message>
    <message>
        <source>进度：%1 MB / %2 MB  速度：%3 KB / S</source>
        <translation>Progress: %1 MB / %2 MB  Speed: %3 KB/s</translation>
    </message>
    <message>
        <source>无法保留旧程序的备份：%1</source>
        <translation>Could not keep a backup of the old program: %1</translation>
    </message>
    <message>
        <source>找不到程序文件 %1，无法替换程序。</source>
        <translation>Program file %1 not found; the program cannot be replaced.</translation>
    </message>
    <message>
        <source>%1 是由软件包安装的，请用软件包管理器更新 kwdesk（安装新版本的 .deb 软件包），这里不替换它。完整版仍可点击“下载完整版”下载。</source>
        <translation>%1 was installed from a package, so it is not replaced here: update kwdesk with the package manager (install the new version&apos;s .deb package). The full version can still be downloaded with “Full version”.</translation>
    </message>
    <message>
        <source>程序所在的文件夹 %1 不可写，无法在这里替换程序。请用软件包（.deb）或有写入权限的用户更新 kwdesk。完整版仍可点击“下载完整版”下载。</source>
        <translation>The program&apos;s folder %1 is not writable, so the program cannot be replaced here. Update kwdesk with the package (.deb) or as a user who may write there. The full version can still be downloaded with “Full version”.</translation>
    </message>
    <message>
        <source>无法替换程序：%1</source>
        <translation>Could not replace the program: %1</translation>
    </message>
    <message>
        <source>%1的地址不是 https 地址，已拒绝：%2</source>
        <translation>Refused: the address of %1 is not https: %2</translation>
    </message>
    <message>
        <source>读取%1超时</source>
        <translation>Reading %1 timed out</translation>
    </message>
    <message>
        <source>读取%1已取消</source>
        <translation>Reading %1 was cancelled</translation>
    </message>
    <message>
        <source>%1转向了不是 https 的地址，已拒绝</source>
        <translation>Refused: %1 redirected to an address that is not https</translation>
    </message>
    <message>
        <source>%1没有应答（%2）</source>
        <translation>No answer from %1 (%2)</translation>
    </message>
    <message>
        <source>%1应答 HTTP %2</source>
        <translation>HTTP %2 from %1</translation>
    </message>
    <message>
        <source>下载地址不是 https 地址，已拒绝：%1</source>
        <translation>Refused: the download address is not https: %1</translation>
    </message>
    <message>
        <source>更新文档中的 SHA-256 校验值无效：%1</source>
        <translation>Invalid SHA-256 checksum in the update document: %1</translation>
    </message>
    <message>
        <source>无法写入文件：%1</source>
        <translation>Could not write the file: %1</translation>
    </message>
    <message>
        <source>下载失败：%1（%2）</source>
        <translation>Download failed: %1 (%2)</translation>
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
        <translation>Status:</translation>
    </message>
    <message>
        <source>运行中</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>具体内容</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Vornell演示案例</source>
        <translation>Vornell demo</translation>
    </message>
    <message>
        <source>没有可查看历史的关键词</source>
        <translation>No keyword to show the history of</translation>
    </message>
    <message>
        <source>kwdesk %1
关键词调研工具</source>
        <translation>kwdesk %1
Keyword research tool</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>请输入关键词</source>
        <translation>Please enter a keyword</translation>
    </message>
    <message>
        <source>友情提醒</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>关键词“%1”未能写入历史文件</source>
        <translation>Could not write the keyword “%1” to the history file</translation>
    </message>
    <message>
        <source>以下工作还没有完成：
%1

要等它完成后退出，还是停止它立即退出？（停止的保存不写入文件，停止的导入不添加数据）</source>
        <translation>This work has not finished yet:
%1

Quit once it is done, or stop it and quit now? (A stopped save writes no file; a stopped import adds no data.)</translation>
    </message>
    <message>
        <source>询问？</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>完成后退出</source>
        <translation>Quit when done</translation>
    </message>
    <message>
        <source>停止并退出</source>
        <translation>Stop and quit</translation>
    </message>
    <message>
        <source>当前还有未关闭的窗口，确定要退出吗？</source>
        <translation>Some windows are still open. Quit anyway?</translation>
    </message>
    <message>
        <source>完成后退出…</source>
        <translation>Quitting when done…</translation>
    </message>
    <message>
        <source>跟踪“%1”失败：%2</source>
        <translation>Could not track “%1”: %2</translation>
    </message>
    <message>
        <source>取消跟踪“%1”失败：%2</source>
        <translation>Could not stop tracking “%1”: %2</translation>
    </message>
    <message>
        <source>已跟踪“%1”</source>
        <translation>Now tracking “%1”</translation>
    </message>
    <message>
        <source>“%1”已在跟踪中</source>
        <translation>“%1” is already tracked</translation>
    </message>
    <message>
        <source>已取消跟踪“%1”</source>
        <translation>Stopped tracking “%1”</translation>
    </message>
    <message>
        <source>“%1”不在跟踪中</source>
        <translation>“%1” is not tracked</translation>
    </message>
    <message>
        <source>新提醒 %1 条</source>
        <translation>%1 new alerts</translation>
    </message>
    <message>
        <source>没有可跟踪的关键词</source>
        <translation>No keyword to track</translation>
    </message>
    <message>
        <source>检查更新失败：%1</source>
        <translation>Update check failed: %1</translation>
    </message>
    <message>
        <source>运行时异常</source>
        <translation>Runtime error</translation>
    </message>
    <message>
        <source>俘获到异常,代码值为: %1, 描述为: %2</source>
        <translation>Exception caught, code: %1, description: %2</translation>
    </message>
    <message>
        <source>程序在运行时抛出了未被管理的异常</source>
        <translation>The program threw an unhandled exception</translation>
    </message>
    <message>
        <source>趋势图无法显示：以 root 身份运行时须设置环境变量 QTWEBENGINE_DISABLE_SANDBOX=1</source>
        <translation>Search trend unavailable: running as root needs the environment variable QTWEBENGINE_DISABLE_SANDBOX=1</translation>
    </message>
    <message>
        <source>趋势图无法显示：找不到浏览器引擎的 QtWebEngineProcess</source>
        <translation>Search trend unavailable: the browser engine&apos;s QtWebEngineProcess was not found</translation>
    </message>
    <message>
        <source>趋势图无法显示：程序中缺少 ECharts 图表库</source>
        <translation>Search trend unavailable: the program lacks the ECharts chart library</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>旺季</source>
        <translation>Peak season</translation>
    </message>
    <message>
        <source>Naver排名</source>
        <translation>Naver rank</translation>
    </message>
    <message>
        <source>Pand排名</source>
        <translation>PANDA rank</translation>
    </message>
    <message>
        <source>数据视图</source>
        <translation>Data view</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>趋势图无法显示：浏览器引擎未能运行</source>
        <translation>Search trend unavailable: the browser engine did not run</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Update now</translation>
    </message>
    <message>
        <source>立即启动</source>
        <translation>Start now</translation>
    </message>
    <message>
        <source>主要窗口</source>
        <translation>Main window</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>Software update</translation>
    </message>
    <message>
        <source>下载完整版</source>
        <translation>Full version</translation>
    </message>
    <message>
        <source>更新公告：</source>
        <translation>What&apos;s new:</translation>
    </message>
    <message>
        <source>没有设置完整版文档的地址（KWDESK_FULL_NOTICE_URL），无法下载完整版</source>
        <translation>The full version&apos;s document address (KWDESK_FULL_NOTICE_URL) is not set, so the full version cannot be downloaded</translation>
    </message>
    <message>
        <source>无法读取完整版文档：%1</source>
        <translation>Could not read the full version&apos;s document: %1</translation>
    </message>
    <message>
        <source>无法启动新程序：%1</source>
        <translation>Could not start the new program: %1</translation>
    </message>
    <message>
        <source>下载完毕</source>
        <translation>Download complete</translation>
    </message>
    <message>
        <source>信息:</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>更新失败</source>
        <translation>Update failed</translation>
    </message>
    <message>
        <source>请在：设计器－布局内容－选择MDI布局器－然后左侧调整该布局器大小</source>
        <translation>In the designer, choose the MDI layouter in the layout and size it on the left</translation>
    </message>
    <message>
        <source>温馨提示！</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>确定要关闭【%1】吗？</source>
        <translation>Close “%1”?</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>选择窗口：</source>
        <translation>Windows:</translation>
    </message>
    <message>
        <source>激活</source>
        <translation>Activate</translation>
    </message>
    <message>
        <source>横向排列</source>
        <translation>Stacked</translation>
    </message>
    <message>
        <source>纵向排列</source>
        <translation>Side by side</translation>
    </message>
    <message>
        <source>关闭窗口</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>关闭所有窗口</source>
        <translation>Close all</translation>
    </message>
    <message>
        <source>没有设置数据库（database/host）</source>
        <translation>No database is set (database/host)</translation>
    </message>
    <message>
        <source>时间线文件已损坏，已另存为 %1</source>
        <translation>The timeline file was damaged and has been set aside as %1</translation>
    </message>
    <message>
        <source>时间线由更新版本的 kwdesk 写入（版本 %1），本程序不能写入</source>
        <translation>The timeline was written by a newer kwdesk (version %1); this one cannot write to it</translation>
    </message>
    <message>
        <source>%1: 无法创建文件夹</source>
        <translation>%1: could not create the folder</translation>
    </message>
    <message>
        <source>没有可扩展的关键词</source>
        <translation>No keyword to expand</translation>
    </message>
    <message>
        <source>正在扩展“%1”：%2</source>
        <translation>Expanding “%1”: %2</translation>
    </message>
    <message>
        <source>正在扩展“%1”：最多 %2 个关键词…</source>
        <translation>Expanding “%1”: up to %2 keywords…</translation>
    </message>
    <message>
        <source>正在扩展“%1”：已查询 %2 / %3 个关键词，失败 %4 个（第 %5 层：%6）</source>
        <translation>Expanding “%1”: %2 / %3 keywords looked up, %4 failed (level %5: %6)</translation>
    </message>
    <message>
        <source>扩展“%1”：%2</source>
        <translation>Expanding “%1”: %2</translation>
    </message>
    <message>
        <source>扩展“%1”完成：%2 个关键词，其中 %3 个查询失败（排在最后）</source>
        <translation>Expanded “%1”: %2 keyword(s), %3 failed (listed last)</translation>
    </message>
    <message>
        <source>扩展“%1”完成：%2 个关键词，文件在 %3</source>
        <translation>Expanded “%1”: %2 keyword(s), files in %3</translation>
    </message>
    <message>
        <source>收藏文件已损坏，已另存为 %1</source>
        <translation>The favourites file was damaged: it was kept as %1</translation>
    </message>
    <message>
        <source>收藏文件正被其他程序使用，本次修改未保存</source>
        <translation>The favourites file is in use by another program: this change was not saved</translation>
    </message>
    <message>
        <source>收藏文件无法写入，本次修改未保存</source>
        <translation>The favourites file cannot be written: this change was not saved</translation>
    </message>
    <message>
        <source>确定要清空全部 %1 条收藏吗？</source>
        <translation>Delete all favourites (%1)?</translation>
    </message>
    <message>
        <source>itemscout关联词</source>
        <translation>itemscout related</translation>
    </message>
    <message>
        <source>itemscout分类词</source>
        <translation>itemscout category</translation>
    </message>
    <message>
        <source>PANDA相关词</source>
        <translation>PANDA related</translation>
    </message>
    <message>
        <source>PANDA分类词</source>
        <translation>PANDA category</translation>
    </message>
    <message>
        <source>我的收藏</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>季节性：%1 · 年增长 %2 · 近3月增长 %3 · 下次旺季 %4</source>
        <translation>Season: %1 · YoY %2 · last 3 months %3 · next peak %4</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>1月</source>
        <translation>Jan</translation>
    </message>
    <message>
        <source>2月</source>
        <translation>Feb</translation>
    </message>
    <message>
        <source>3月</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>4月</source>
        <translation>Apr</translation>
    </message>
    <message>
        <source>5月</source>
        <translation>May</translation>
    </message>
    <message>
        <source>6月</source>
        <translation>Jun</translation>
    </message>
    <message>
        <source>7月</source>
        <translation>Jul</translation>
    </message>
    <message>
        <source>8月</source>
        <translation>Aug</translation>
    </message>
    <message>
        <source>9月</source>
        <translation>Sep</translation>
    </message>
    <message>
        <source>10月</source>
        <translation>Oct</translation>
    </message>
    <message>
        <source>11月</source>
        <translation>Nov</translation>
    </message>
    <message>
        <source>12月</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>数据分歧：itemscout 与 PANDA 的搜索量相差两倍以上</source>
        <translation>Sources disagree: itemscout&apos;s and PANDA&apos;s search volumes differ more than twofold</translation>
    </message>
    <message>
        <source>数据分歧：itemscout 与 PANDA 的%1分级不同（颜色不同）</source>
        <translation>Sources disagree: itemscout and PANDA grade “%1” differently (different colours)</translation>
    </message>
    <message>
        <source>深度</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>查询失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>年增长</source>
        <translation>YoY growth</translation>
    </message>
    <message>
        <source>近3月增长</source>
        <translation>3-month growth</translation>
    </message>
    <message>
        <source>季节性</source>
        <translation>Seasonality</translation>
    </message>
    <message>
        <source>下次旺季</source>
        <translation>Next peak</translation>
    </message>
    <message>
        <source>数据分歧</source>
        <translation>Disagreement</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>%1 繁忙 (%2)，%3 秒后重试 (%4/%5)</source>
        <translation>%1 busy (%2), retrying in %3 s (%4/%5)</translation>
    </message>
    <message>
        <source>窗口查询</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>命令行查询</source>
        <translation>CLI</translation>
    </message>
    <message>
        <source>批量查询</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>跟踪</source>
        <translation>Tracking</translation>
    </message>
    <message>
        <source>扩展</source>
        <translation>Expansion</translation>
    </message>
    <message>
        <source>排名查询</source>
        <translation>Rank check</translation>
    </message>
    <message>
        <source>无排名</source>
        <translation>Not ranked</translation>
    </message>
    <message>
        <source>排名上升</source>
        <translation>Rank ▲</translation>
    </message>
    <message>
        <source>排名下降</source>
        <translation>Rank ▼</translation>
    </message>
    <message>
        <source>排名丢失</source>
        <translation>Rank lost</translation>
    </message>
    <message>
        <source>排名出现</source>
        <translation>Now ranked</translation>
    </message>
    <message>
        <source>搜索量上升</source>
        <translation>Volume ▲</translation>
    </message>
    <message>
        <source>搜索量下降</source>
        <translation>Volume ▼</translation>
    </message>
    <message>
        <source>竞争率变化</source>
        <translation>New band</translation>
    </message>
    <message>
        <source>无法写入文件 %1</source>
        <translation>Cannot write the file %1</translation>
    </message>
    <message>
        <source>无法读取文件 %1</source>
        <translation>Cannot read the file %1</translation>
    </message>
    <message>
        <source>%1 不是 Excel 工作簿 (.xlsx)</source>
        <translation>%1 is not an Excel workbook (.xlsx)</translation>
    </message>
    <message>
        <source>文件 %1 已损坏</source>
        <translation>The file %1 is damaged</translation>
    </message>
    <message>
        <source>文件 %1 解压后过大，未读取</source>
        <translation>The file %1 is too large once unpacked: not read</translation>
    </message>
    <message>
        <source>已取消: %1</source>
        <translation>Cancelled: %1</translation>
    </message>
    <message>
        <source>查询排名 %1/%2</source>
        <translation>Looking up ranks %1/%2</translation>
    </message>
    <message>
        <source>没有可查询排名的收藏</source>
        <translation>No favourites to look up ranks for</translation>
    </message>
    <message>
        <source>查询排名完毕 %1/%2</source>
        <translation>Rank lookup done %1/%2</translation>
    </message>
    <message>
        <source>，失败 %1 个</source>
        <translation>, %1 failed</translation>
    </message>
    <message>
        <source>，%1 个已删除</source>
        <translation>, %1 deleted</translation>
    </message>
    <message>
        <source>，收藏文件正被其他程序使用，部分排名未保存</source>
        <translation>, the favourites file is in use by another program: some ranks were not saved</translation>
    </message>
    <message>
        <source>，收藏文件无法写入，部分排名未保存</source>
        <translation>, the favourites file cannot be written: some ranks were not saved</translation>
    </message>
    <message>
        <source>正在处理上一个文件，请稍候</source>
        <translation>Still working on the previous file, please wait</translation>
    </message>
    <message>
        <source>%1 已存在。
要替换它吗？</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>正在保存数据</source>
        <translation>Saving data</translation>
    </message>
    <message>
        <source>保存数据 → %1</source>
        <translation>Saving data → %1</translation>
    </message>
    <message>
        <source>正在保存数据 %1/%2</source>
        <translation>Saving data %1/%2</translation>
    </message>
    <message>
        <source>保存数据失败</source>
        <translation>Saving data failed</translation>
    </message>
    <message>
        <source>保存完毕: %1 行 → %2</source>
        <translation>Saved: %1 row(s) → %2</translation>
    </message>
    <message>
        <source>正在导入数据</source>
        <translation>Importing data</translation>
    </message>
    <message>
        <source>导入数据 ← %1</source>
        <translation>Importing data ← %1</translation>
    </message>
    <message>
        <source>导入数据失败</source>
        <translation>Importing data failed</translation>
    </message>
    <message>
        <source>导入完毕: %1 行</source>
        <translation>Imported: %1 row(s)</translation>
    </message>
    <message>
        <source>未能记下已看过的提醒：</source>
        <translation>Could not record the alerts seen: </translation>
    </message>
    <message>
        <source>读取历史失败：</source>
        <translation>Could not read the history: </translation>
    </message>
    <message>
        <source>在结果列表的右键菜单中选择“查看历史”，查看一个关键词的历次读数</source>
        <translation>Choose “View history” in a result list&apos;s right-click menu to see a keyword&apos;s readings over time</translation>
    </message>
    <message>
        <source>关键词：%1 · 正在读取历史…</source>
        <translation>Keyword: %1 · reading its history…</translation>
    </message>
    <message>
        <source>关键词：%1 · 查询 %2 次 · 排名查询 %3 次</source>
        <translation>Keyword: %1 · lookups: %2 · rank checks: %3</translation>
    </message>
</context>
</TS>
