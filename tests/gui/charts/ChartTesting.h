#pragma once

#include "gui/charts/EChartsControl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <optional>

namespace kwtest {

// Waits until `done` gives true, running the event loop without ever sleeping in between (the
// browser engine's work travels through this thread's event loop, and QTest::qWaitFor's pauses
// would make every step of it wait).
inline bool SpinUntil(const std::function<bool()> &done, int milliseconds)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > milliseconds)
            loop.quit();
    });
    poll.start(2);
    loop.exec();
    return done();
}

// The value of a script run in the chart's page (null when the page gave none in time, and at
// once while the chart has no page).
inline std::optional<QVariant> Evaluate(
    rg_Kavel_ECharts::rg_ECJiChuTuBiao &chart, const QString &script)
{
    if (!chart.View())
        return std::nullopt;
    std::optional<QVariant> result;
    chart.Evaluate(script, [&result](const QVariant &value) { result = value; });
    if (!SpinUntil([&] { return result.has_value(); }, 30000))
        return std::nullopt;
    return result;
}

// Waits until the script gives true in the page.
inline bool WaitInPage(rg_Kavel_ECharts::rg_ECJiChuTuBiao &chart, const QString &script)
{
    return SpinUntil(
        [&] {
            const auto value = Evaluate(chart, script);
            return value && value->toBool();
        },
        60000);
}

// A JSON value the page hands back as the text of JSON.stringify(expression).
inline QJsonDocument PageJson(rg_Kavel_ECharts::rg_ECJiChuTuBiao &chart, const QString &expression)
{
    const auto text = Evaluate(chart, QStringLiteral("JSON.stringify(") + expression + u')');
    return text ? QJsonDocument::fromJson(text->toString().toUtf8()) : QJsonDocument();
}

// The JSON array of a pretty text taken from an answer.
inline QJsonArray ArrayOf(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

// The browser engine wants shared OpenGL contexts from before the application object exists.
inline void PrepareBrowserEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace kwtest
