/*
 * Entry point: runs the GUI application and returns its exit code.
 */
#include "gui/app/Application.h"

int main(int argc, char **argv)
{
    return kw::gui::RunApplication(argc, argv);
}
