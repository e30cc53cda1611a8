#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>

namespace kw {

// A program-wide text that workers and the window both read and write.
class SharedText final
{
public:
    QString Get() const
    {
        QMutexLocker locker(&m_lock);
        return m_text;
    }
    void Set(const QString &text)
    {
        QMutexLocker locker(&m_lock);
        m_text = text;
    }

private:
    mutable QMutex m_lock;
    QString m_text; // guarded by m_lock
};

// The keyword of the last started query.
SharedText &CurrentKeyword();
// The service cookie read from the database at start-up. Never logged or shown.
SharedText &ServiceCookieText();

// The name of the deepest level of a category label (" > a > b" gives "b"): the text after the
// last "> ", or empty when there is none.
QString DeepestCategoryName(const QString &labelText);

} // namespace kw
