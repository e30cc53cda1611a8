/*
 * Flushes a command's output and turns a failed write into exit status 1.
 */
#include "cli/JsonOutput.h"

namespace kw::cli {

int ResultWritten(QTextStream &out, QTextStream &err)
{
    out.flush();
    if (out.status() != QTextStream::Ok) {
        err << QStringLiteral("kwdesk-cli: the result could not be written") << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace kw::cli
