// Texts that the core makes in Chinese (kwdesk-cli, the files and the timeline keep them so)
// and the window shows, listed here for the translators, and how the window shows them.
#include "gui/ui/CoreTextsShown.h"

#include "gui/ui/Translation.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <vector>

using namespace Qt::StringLiterals;

namespace kw::gui {
namespace {

// Fixed texts: the query's progress, its steps and services, how a request failed, the names
// the update's failures put in their patterns.
[[maybe_unused]] const char *const FixedTexts[] = {
    QT_TRANSLATE_NOOP("kwdesk", "正在查询"),
    QT_TRANSLATE_NOOP("kwdesk", "正在查询keyword编码"),
    QT_TRANSLATE_NOOP("kwdesk", "正在查询相关关键词1"),
    QT_TRANSLATE_NOOP("kwdesk", "正在查询相关关键词具体数据"),
    QT_TRANSLATE_NOOP("kwdesk", "正在处理数组中"),
    QT_TRANSLATE_NOOP("kwdesk", "完毕"),
    QT_TRANSLATE_NOOP("kwdesk", "查询完毕"),
    QT_TRANSLATE_NOOP("kwdesk", "关键词编号"),
    QT_TRANSLATE_NOOP("kwdesk", "关键词统计"),
    QT_TRANSLATE_NOOP("kwdesk", "购物排名"),
    QT_TRANSLATE_NOOP("kwdesk", "相关关键词"),
    QT_TRANSLATE_NOOP("kwdesk", "开放市场关键词"),
    QT_TRANSLATE_NOOP("kwdesk", "关键词数据"),
    QT_TRANSLATE_NOOP("kwdesk", "分类关键词"),
    QT_TRANSLATE_NOOP("kwdesk", "商品图片"),
    QT_TRANSLATE_NOOP("kwdesk", "实时数据"),
    QT_TRANSLATE_NOOP("kwdesk", "相关词"),
    QT_TRANSLATE_NOOP("kwdesk", "分类词"),
    QT_TRANSLATE_NOOP("kwdesk", "趋势图"),
    QT_TRANSLATE_NOOP("kwdesk", "连接失败"),
    QT_TRANSLATE_NOOP("kwdesk", "超时"),
    QT_TRANSLATE_NOOP("kwdesk", "证书无效"),
    QT_TRANSLATE_NOOP("kwdesk", "答复无法读取"),
    QT_TRANSLATE_NOOP("kwdesk", "已取消"),
    QT_TRANSLATE_NOOP("kwdesk", "公告页面"),
    QT_TRANSLATE_NOOP("kwdesk", "公告内容"),
    QT_TRANSLATE_NOOP("kwdesk", "更新文档中没有下载地址"),
    QT_TRANSLATE_NOOP("kwdesk", "更新文档中没有 SHA-256 校验值，未经校验的文件不下载"),
    QT_TRANSLATE_NOOP("kwdesk", "下载的文件与更新文档中的 SHA-256 校验值不符，已删除"),
    QT_TRANSLATE_NOOP("kwdesk", "下载的文件是空的，已拒绝"),
    QT_TRANSLATE_NOOP("kwdesk", "下载已取消"),
    QT_TRANSLATE_NOOP("kwdesk", "下载地址（或其转向的地址）不是 https 地址，已拒绝"),
    QT_TRANSLATE_NOOP("kwdesk", "无法把下载的程序设为可执行"),
    QT_TRANSLATE_NOOP("kwdesk", "公告页面中没有文档内容的编号"),
    QT_TRANSLATE_NOOP("kwdesk", "没有设置数据库（database/host）"),
};

// Patterns the core fills in, most particular first: a text is shown by the first that
// matches it whole.
const char *const Patterns[] = {
    QT_TRANSLATE_NOOP("kwdesk", "正在插入超级列表框......         %1/%2"),
    QT_TRANSLATE_NOOP("kwdesk", "查询失败，数据不完整：%1"),
    QT_TRANSLATE_NOOP("kwdesk", "itemscout %1: %2"),
    QT_TRANSLATE_NOOP("kwdesk", "itemscout: %1"),
    QT_TRANSLATE_NOOP("kwdesk", "PANDA %1: %2"),
    QT_TRANSLATE_NOOP("kwdesk", "PANDA: %1"),
    QT_TRANSLATE_NOOP("kwdesk", "服务器错误 %1"),
    QT_TRANSLATE_NOOP("kwdesk", "正在查询%1"),
    QT_TRANSLATE_NOOP("kwdesk", "时间线记录失败：%1（%2）"),
    QT_TRANSLATE_NOOP("kwdesk", "时间线文件已损坏，已另存为 %1"),
    QT_TRANSLATE_NOOP("kwdesk", "时间线由更新版本的 kwdesk 写入（版本 %1），本程序不能写入"),
    QT_TRANSLATE_NOOP("kwdesk", "%1: 无法创建文件夹"),
    QT_TRANSLATE_NOOP("kwdesk", "进度：%1 MB / %2 MB  速度：%3 KB / S"),
    QT_TRANSLATE_NOOP("kwdesk", "无法保留旧程序的备份：%1"),
    QT_TRANSLATE_NOOP("kwdesk", "找不到程序文件 %1，无法替换程序。"),
    QT_TRANSLATE_NOOP("kwdesk",
        "%1 是由软件包安装的，请用软件包管理器更新 kwdesk（安装新版本的 .deb 软件包），"
        "这里不替换它。完整版仍可点击“下载完整版”下载。"),
    QT_TRANSLATE_NOOP("kwdesk",
        "程序所在的文件夹 %1 不可写，无法在这里替换程序。请用软件包（.deb）或有写入权限的"
        "用户更新 kwdesk。完整版仍可点击“下载完整版”下载。"),
    QT_TRANSLATE_NOOP("kwdesk", "无法替换程序：%1"),
    QT_TRANSLATE_NOOP("kwdesk", "%1的地址不是 https 地址，已拒绝：%2"),
    QT_TRANSLATE_NOOP("kwdesk", "读取%1超时"),
    QT_TRANSLATE_NOOP("kwdesk", "读取%1已取消"),
    QT_TRANSLATE_NOOP("kwdesk", "%1转向了不是 https 的地址，已拒绝"),
    QT_TRANSLATE_NOOP("kwdesk", "%1没有应答（%2）"),
    QT_TRANSLATE_NOOP("kwdesk", "%1应答 HTTP %2"),
    QT_TRANSLATE_NOOP("kwdesk", "下载地址不是 https 地址，已拒绝：%1"),
    QT_TRANSLATE_NOOP("kwdesk", "更新文档中的 SHA-256 校验值无效：%1"),
    QT_TRANSLATE_NOOP("kwdesk", "无法写入文件：%1"),
    QT_TRANSLATE_NOOP("kwdesk", "下载失败：%1（%2）"),
};

// The separators of the core's lists.
const char *const ListSeparators[] = {
    QT_TRANSLATE_NOOP("kwdesk", "；"),
    QT_TRANSLATE_NOOP("kwdesk", "、"),
};

// Deep enough for a list notice: the notice, its services, their steps.
constexpr int MostDepth = 4;

struct Pattern
{
    const char *source;
    QRegularExpression expression;
    QList<int> numbers; // the placeholder of each captured value, in order
};

const std::vector<Pattern> &CompiledPatterns()
{
    static const std::vector<Pattern> compiled = [] {
        std::vector<Pattern> patterns;
        static const QRegularExpression placeholder(u"%([1-9])"_s);
        for (const char *source : Patterns) {
            const QString text = QString::fromUtf8(source);
            QString expression = u"^"_s;
            QList<int> numbers;
            qsizetype at = 0;
            for (const QRegularExpressionMatch &match : placeholder.globalMatch(text)) {
                expression += QRegularExpression::escape(text.mid(at, match.capturedStart() - at));
                // Greedy: a value that is itself a filled-in text ("时间线记录失败：%1（%2）"
                // around "…（版本 %1）…") holds the pattern's marks, the values after it rarely.
                expression += u"(.*)"_s;
                numbers.append(match.captured(1).toInt());
                at = match.capturedEnd();
            }
            expression += QRegularExpression::escape(text.mid(at)) + u"$"_s;
            patterns.push_back({source,
                QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption),
                numbers});
        }
        return patterns;
    }();
    return compiled;
}

// `translated` with each %N replaced by the Nth value, in one pass (a value holding "%2"
// stays as it is).
QString Fill(const QString &translated, const QStringList &values)
{
    QString out;
    for (qsizetype i = 0; i < translated.size(); ++i) {
        const QChar c = translated.at(i);
        if (c == u'%' && i + 1 < translated.size() && translated.at(i + 1).isDigit()) {
            const int number = translated.at(i + 1).digitValue();
            if (number >= 1 && number <= values.size()) {
                out += values.at(number - 1);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString ShownAt(const QString &text, int depth);

QString ShownList(const QString &text, const char *separator, int depth)
{
    QStringList pieces = text.split(QString::fromUtf8(separator));
    for (QString &piece : pieces)
        piece = ShownAt(piece, depth + 1);
    return pieces.join(QCoreApplication::translate(TextContext, separator));
}

QString ShownAt(const QString &text, int depth)
{
    const QString whole = Shown(text);
    if (whole != text || text.isEmpty() || depth > MostDepth)
        return whole;
    if (text.contains(QString::fromUtf8(ListSeparators[0])))
        return ShownList(text, ListSeparators[0], depth);
    for (const Pattern &pattern : CompiledPatterns()) {
        const QRegularExpressionMatch match = pattern.expression.match(text);
        if (!match.hasMatch())
            continue;
        QStringList values(qsizetype(pattern.numbers.size()));
        for (qsizetype i = 0; i < pattern.numbers.size(); ++i) {
            const int number = pattern.numbers.at(i);
            if (number <= values.size())
                values[number - 1] = ShownAt(match.captured(int(i) + 1), depth + 1);
        }
        return Fill(QCoreApplication::translate(TextContext, pattern.source), values);
    }
    if (text.contains(QString::fromUtf8(ListSeparators[1])))
        return ShownList(text, ListSeparators[1], depth);
    return text;
}

} // namespace

QString ShownCoreText(const QString &text)
{
    if (InstalledLanguage() == UiLanguage::Chinese)
        return text;
    return ShownAt(text, 0);
}

} // namespace kw::gui
