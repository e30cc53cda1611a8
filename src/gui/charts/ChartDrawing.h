#pragma once

// kwdesk's windowless drawing mode, which kwdesk-cli's `chart` command hands its drawing to:
//
//   kwdesk --draw-chart --png FILE [--size WIDTHxHEIGHT]
//
// reads a chart drawing request (core/charts/ChartDrawingRequest) on standard input, draws it
// with the browser engine on the offscreen platform (no window on any screen, no display
// needed), waits until the chart has finished drawing, and writes the chart's picture to FILE
// as a PNG of exactly that size (728x320 unless given). Errors are lines beginning "kwdesk: " on
// standard error. Exit status: 0 written, 1 not drawn or not written, 2 wrong command line.
namespace kw::gui {

bool IsChartDrawingCommand(int argc, char **argv);
int RunChartDrawing(int argc, char **argv);

} // namespace kw::gui
