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
</context>
</TS>
