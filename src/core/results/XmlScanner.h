#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace kw {

// A pull scanner for the large XML parts of a workbook (sheets, shared strings). It reads the
// UTF-8 bytes in place, several times faster than a general reader, and is strict where that
// matters for a file from a stranger: tags must match, nesting is limited, a document type
// declaration is refused (so no entity is ever defined, let alone expanded), and only the five
// predefined entities and character references are known. Element and attribute names are
// compared by their local part: a prefix is dropped, whatever namespace it stands for.
class XmlScanner final
{
public:
    enum class Token { StartElement, EndElement, Text, End, Error };

    static constexpr int DepthLimit = 128;

    // The bytes must outlive the scanner. A UTF-16 part (with its byte order mark) is turned
    // into UTF-8 first.
    explicit XmlScanner(const QByteArray &xml);

    Token Next();

    // The local name of the current start or end element.
    QByteArrayView Name() const { return m_name; }
    // Depth of the current element (the root is 1); after an end element, of its parent.
    int Depth() const { return int(m_open.size()); }
    // The value of an attribute of the current start element, by local name; `found` tells
    // whether it is there. Entities in it are resolved.
    QString Attribute(QByteArrayView localName, bool *found = nullptr) const;
    // The same for the attribute's raw bytes (no entity resolved), for values known to be
    // plain, such as cell references.
    QByteArrayView RawAttribute(QByteArrayView localName) const;
    // The current text (character data or a CDATA section), entities resolved. An unknown
    // entity ends the scan with an error.
    QString Text();

    // From a start element: reads to its end and answers the text directly inside it and in
    // its descendants.
    QString ElementText();
    // From a start element: reads to its end.
    void SkipElement();

    // Why the scan stopped with Error.
    QString ErrorText() const { return m_error; }

private:
    struct AttributeSpan
    {
        QByteArrayView name; // local name
        QByteArrayView value; // raw
    };

    Token Fail(const QString &why);
    // The token of the markup at m_pos; none for a comment or processing instruction, which
    // are stepped over.
    std::optional<Token> ScanTag();
    bool Resolve(QByteArrayView raw, QString *out) const;

    QByteArray m_converted; // the part as UTF-8 when it came as UTF-16
    const char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    QList<QByteArrayView> m_open; // qualified names of the open elements
    QByteArrayView m_name;
    QList<AttributeSpan> m_attributes;
    QByteArrayView m_text;
    bool m_cdata = false;
    bool m_pendingEnd = false; // an empty-element tag: its end comes next
    bool m_seenRoot = false;
    QString m_error;
};

} // namespace kw
