#pragma once

#include "core/research/MemoryQueryTarget.h"
#include "core/research/QuerySteps.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>

// The JSON document of one finished query, as `kwdesk-cli query` prints it and `kwdesk-cli
// batch` writes it for each keyword.
namespace kw {

// A failed step as the document names it.
struct StepError
{
    QString service; // "itemscout" or "pandarank"
    QString step; // StepKey
    QString stepName; // StepName, as the status bar says it
    QString kind; // RequestOutcome::KindName
    int httpStatus = 0;
    QString error; // RequestOutcome::Text

    bool operator==(const StepError &) const = default;
};

QList<StepError> StepErrors(const QueryOutcomes &outcomes);
// The errors as the document's "errors" member.
QJsonArray StepErrorsArray(const QList<StepError> &errors);
// The "errors" member of a document read back.
QList<StepError> ReadStepErrors(const QJsonArray &errors);
// "itemscout 相关关键词: 超时" for each error, joined by "；".
QString StepErrorsText(const QList<StepError> &errors);

// The document: keyword, category path, history insert, service cookie, the five lists with
// their colours, the pictures, the chart, the trend's figures ("trend") and the failed steps
// ("errors").
QByteArray QueryDocumentJson(const MemoryQueryTarget &target, const QString &keyword,
    bool cookieLoaded, const QList<StepError> &errors);

// The errors as a JSON array, one error per line indented by `indent` and two blanks; "[]"
// without errors.
QByteArray StepErrorsJson(const QList<StepError> &errors, const QByteArray &indent);

} // namespace kw
