#pragma once

#include <QString>

class QWebEngineProfile;

// What every chart view shares: the browser engine's profile, the ECharts library and its
// themes (compiled into the program), and whether the engine can run in this process at all.
namespace kw::gui {

// Why the browser engine cannot start in this process, as the one line the chart area shows
// in place of the chart; empty when it can. Chromium ends the whole process when it is started
// as root with its sandbox on, so that case is found here, before any view exists.
QString ChartEngineUnavailableReason();

// The profile of every chart page: off the record (nothing on disk) and refusing every cookie.
// Created on first use, owned by the application object.
QWebEngineProfile *ChartProfile();

// The ECharts 5.1.0 bundle, read once and kept for the rest of the process.
const QString &EChartsLibraryScript();

// The registration script of one of the themes the library ships (dark, infographic, macarons,
// roma, shine, vintage); empty for any other name (names are compared exactly).
QString BuiltInThemeScript(const QString &name);

} // namespace kw::gui
