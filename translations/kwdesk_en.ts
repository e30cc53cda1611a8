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
        <translation>6-month sales</translation>
    </message>
    <message>
        <source>6个月销售数量</source>
        <translation>6-month units sold</translation>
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
        <translation>Shopping reviews</translation>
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
        <source>询问？</source>
        <translation>Confirm</translation>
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
        <source>、</source>
        <translation>, </translation>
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
        <source>旺季</source>
        <translation>Peak season</translation>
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
