#pragma once
// The editor's menu 128, tool bar 128, accelerators 128 and status-bar panes as
// data. The windows build their menu bar, tool bar and status bar from these
// tables, so a text or an id is changed here and nowhere else.
//
// Every text is CP932 (the literals live in menus.cpp); menu texts keep their
// "&" mnemonic and their "\t" accelerator text as the menu shows them.

#include <span>
#include <string_view>

// Command ids that the program's own code refers to by name.
namespace cmd {
constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601;
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
constexpr int kFilePrintSetup = 57606;
constexpr int kFilePrint = 57607;
constexpr int kFilePrintPreview = 57609;
constexpr int kFilePaperDefaults = 57610;
constexpr int kFileMru1 = 57616;  // the recent files are 57616 to 57619
constexpr int kRecentFileCount = 4;
constexpr int kAppExit = 57665;
constexpr int kAppAbout = 57664;
constexpr int kHelp = 1012;
constexpr int kViewToolBar = 59392;
constexpr int kViewStatusBar = 59393;
constexpr int kToggleScreenDrawing = 59394;
constexpr int kToggleLayoutConfirm = 59395;
constexpr int kPreviousPage = 4040;
constexpr int kNextPage = 4041;
}  // namespace cmd

struct MenuItemDef {
    int id;            // command id; 0 is a separator
    const char* text;  // CP932; empty for a separator
};

struct MenuDef {
    const char* title;  // CP932
    std::span<const MenuItemDef> items;
};

// The menus of the editor's menu bar, left to right. The ﾌｧｲﾙ menu holds one
// entry 57616 "最新のﾌｧｲﾙ" where the recent files are listed.
std::span<const MenuDef> EditorMenus();

// The menu text of `id`, or an empty view when no menu holds it.
std::string_view MenuText(int id);

// The ﾌｧｲﾙ menu's items, which the section program's menu shares.
std::span<const MenuItemDef> FileMenuItems();

// Tool bar 128, left to right; 0 is a separator.
std::span<const int> EditorToolBar();

// The prompt of a command that has one, from the string table: the status-bar
// text, "\n", the tool tip (4040 and 4041). Empty for any other command.
std::string_view CommandPrompt(int id);

struct AcceleratorDef {
    const char* keys;  // ASCII, in the portable form "Ctrl+N", "Shift+F6"
    int id;            // the command the keys send
};

// Accelerators 128. The editing and pane keys belong to commands that have no
// handler in the main window; they are listed so that the table is whole.
std::span<const AcceleratorDef> EditorAccelerators();

// The status-bar panes in order: 0 is the message pane (its idle text is
// string 57345), the others are the string ids of the indicator panes.
std::span<const int> StatusBarPanes();
constexpr int kIdleMessageStringId = 57345;
constexpr int kAppTitleStringId = 57344;
constexpr int kDocTemplateStringId = 128;

// Fixed texts of the editor's shell, CP932.
std::string_view MainWindowTitle();     // "Kolvia柱状図"
std::string_view ProductLine();         // "Kolvia Version1 R010"
std::string_view AboutDialogTitle();    // template 100
std::string_view HelpDialogTitle();     // template 148
std::string_view HelpOpenButtonText();  // button 1182
