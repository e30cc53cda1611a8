/*
 * Keeps the two program-wide shared texts as function statics, made on first use, and cuts the
 * deepest name from a category label.
 */
#include "core/app/ProgramState.h"

namespace kw {

SharedText &CurrentKeyword()
{
    static SharedText text;
    return text;
}

SharedText &ServiceCookieText()
{
    static SharedText text;
    return text;
}

QString DeepestCategoryName(const QString &labelText)
{
    const qsizetype at = labelText.lastIndexOf(QStringLiteral("> "));
    if (at < 0)
        return {};
    return labelText.mid(at + 2);
}

} // namespace kw
