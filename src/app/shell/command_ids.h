#pragma once
// The numeric command ids of menus, toolbars and accelerators.

namespace cmd {
inline constexpr int kNew = 57600;
inline constexpr int kOpen = 57601;
inline constexpr int kSave = 57603;
inline constexpr int kSaveAs = 57604;
inline constexpr int kPrintView = 57607;
inline constexpr int kRecentFirst = 57616;  // 57616-57619: recent files 1-4
inline constexpr int kRecentLast = 57619;
inline constexpr int kPrint = 32790;
inline constexpr int kClassPrint = 32820;  // a class's works into one PDF
inline constexpr int kCutFile = 32840;    // the parts as a cut file for a laser cutter
inline constexpr int kNightView = 32841;  // the stand lit by its LED in a dark room
inline constexpr int kClose = 57665;
inline constexpr int kAbout = 57664;
inline constexpr int kToolbar = 59392;
inline constexpr int kStatusBar = 59393;
inline constexpr int kDesignEdit = 32783;
inline constexpr int kFrontBoardSettings = 32772;
inline constexpr int kBackBoardSettings = 32773;
inline constexpr int kBaseSettings = 32771;
inline constexpr int kPillarSettings = 32818;
inline constexpr int kViewStep = 32798;
inline constexpr int kViewFront = 32808;
inline constexpr int kViewSide = 32799;
inline constexpr int kViewPlan = 32800;
inline constexpr int kShadeStep = 32815;
inline constexpr int kShadeSolid = 32812;
inline constexpr int kShadeWire = 32813;
inline constexpr int kShadeHidden = 32814;
inline constexpr int kOpenSample = 32802;
inline constexpr int kOpenOriginal = 32801;
inline constexpr int kSaveAndFinish = 32806;
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
inline constexpr int kCut = 57635;
inline constexpr int kCopy = 57634;
inline constexpr int kPaste = 57637;
inline constexpr int kDeleteDesign = 32796;
inline constexpr int kSwitchBoard = 32793;
inline constexpr int kPen = 32780;
inline constexpr int kEraser = 32782;
inline constexpr int kLine = 32784;
inline constexpr int kRectangle = 32785;
inline constexpr int kRoundRect = 32786;
inline constexpr int kEllipse = 32787;
inline constexpr int kAreaSelect = 32797;
inline constexpr int kText = 32788;
inline constexpr int kScrews = 32811;
inline constexpr int kNextPane = 57680;
inline constexpr int kPrevPane = 57681;
}  // namespace cmd

// The editor's tools (CurrentTool).
namespace tool {
inline constexpr int kNone = 0;
inline constexpr int kPen = 1;
inline constexpr int kEraser = 2;
inline constexpr int kLine = 3;
inline constexpr int kRectangle = 4;
inline constexpr int kRoundRect = 5;
inline constexpr int kEllipse = 6;
inline constexpr int kFloatingText = 7;
inline constexpr int kAreaSelect = 8;
inline constexpr int kScrews = 9;
}  // namespace tool

// The toolbars by their resource ids.
enum class ToolbarId { main = 128, parts_boards = 133, parts_other = 138, design = 137, paint = 136 };
