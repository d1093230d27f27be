/*
 * Program entry: hands the arguments unchanged to CVelkaroEditorApp::run and returns its result.
 */
#include "editor/main/CVelkaroEditorApp.h"

int main(int argc, char** argv) { return velkaro::editor::CVelkaroEditorApp::run(argc, argv); }
