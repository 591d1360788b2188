#pragma once

// Places the chapter preview in the main window's workspace frame and wires it to the tree:
// a selected chapter is shown, the back button returns to the setup page, a split chapter
// rebuilds the tree.

class TFrame_Web;
class TQuirn_Main;

TFrame_Web *installPreview(TQuirn_Main &window);
