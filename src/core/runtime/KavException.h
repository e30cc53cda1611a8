#pragma once

#include <QString>

#include <cstdint>
#include <exception>

// The runtime error: a code and a description in the user's language. Made from a description
// alone its code is -1. Reported once, by the guarded entry of the start-up.
class CKavException : public std::exception
{
public:
    explicit CKavException(QString description)
        : CKavException(-1, std::move(description))
    {
    }
    CKavException(std::int32_t code, QString description)
        : m_code(code)
        , m_description(std::move(description))
        , m_what(Text().toUtf8())
    {
    }

    std::int32_t Code() const noexcept { return m_code; }
    const QString &Description() const noexcept { return m_description; }
    // "代码: %d; 描述: %s"
    QString Text() const
    {
        return QStringLiteral("代码: %1; 描述: %2").arg(m_code).arg(m_description);
    }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    std::int32_t m_code;
    QString m_description;
    QByteArray m_what;
};
