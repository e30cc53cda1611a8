#include "core/app/KeywordHistory.h"

#include "core/runtime/DefinitionText.h"
#include "core/settings/Settings.h"

#include <QFile>
#include <QSaveFile>

namespace kw {

KeywordHistory::KeywordHistory(QString filePath)
    : m_path(std::move(filePath))
{
}

KeywordHistory KeywordHistory::Default()
{
    return KeywordHistory(Settings::Current().DataFilePath(QStringLiteral("log.txt")));
}

bool KeywordHistory::Prepend(const QString &keyword) const
{
    QByteArray previous;
    QFile old(m_path);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return false; // never replace a history we could not read
        previous = old.readAll();
        old.close();
    }
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(keyword.toUtf8());
    out.write("\r\n", 2);
    out.write(previous);
    return out.commit();
}

QStringList KeywordHistory::Lines() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return SplitText(QString::fromUtf8(file.readAll()), u"\r\n", SplitOption::TrimAndDrop);
}

QStringList KeywordHistory::DropDownEntries() const
{
    return Lines().mid(0, DropDownLimit);
}

} // namespace kw
