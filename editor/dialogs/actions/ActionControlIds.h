// Control numbers of the action dialogs' own controls and of the grid
// editors (help topics and tests key on them). Labels and group boxes carry
// kStaticControlId.
#pragma once

namespace velkaro::editor::actionids {

// Action dialogs.
inline constexpr int kMouseButton = 1400;
inline constexpr int kInverted = 1401;
inline constexpr int kMouseMode = 1402;
inline constexpr int kScrollUp = 1403;
inline constexpr int kScrollDown = 1404;
inline constexpr int kBindingName = 1405;
inline constexpr int kDuration = 1406;
inline constexpr int kString = 1407;
inline constexpr int kAutoEnter = 1408;
inline constexpr int kInterval = 1409;
inline constexpr int kChatKey = 1410;
inline constexpr int kNear = 1411;
inline constexpr int kFar = 1412;
inline constexpr int kFilterUp = 1413;
inline constexpr int kFilterDown = 1414;
inline constexpr int kAbsoluteMode = 1415;
inline constexpr int kMultiplier = 1416;
inline constexpr int kSpinMultiplier = 1417;
inline constexpr int kJoystickMode = 1418;
inline constexpr int kJoystickHand = 1419;
inline constexpr int kDeadZone = 1420;
inline constexpr int kHorizontal = 1421;
inline constexpr int kVertical = 1422;
inline constexpr int kSpeed = 1423;
inline constexpr int kDegrees = 1424;
inline constexpr int kSpinDuration = 1425;

// Grid editors.
inline constexpr int kPicture = 1381;
inline constexpr int kImagePath = 1382;
inline constexpr int kBrowse = 1383;
inline constexpr int kPlayer = 1384;
inline constexpr int kHand = 1385;
inline constexpr int kRows = 1386;
inline constexpr int kColumns = 1387;
inline constexpr int kAspectMode = 1388;
inline constexpr int kPin = 1389;
inline constexpr int kGridMouseButton = 1390;
inline constexpr int kButtonWidth = 1391;
inline constexpr int kFirstCell = 4000;
inline constexpr int kFirstMarker = 6000;
// The cells and markers a grid can have: 25 rows of 25 columns.
inline constexpr int kLastCell = 4625;
inline constexpr int kLastMarker = 6625;
inline constexpr int kCellNew = 32786;
inline constexpr int kCellEdit = 32787;

// Auto Populate Grid.
inline constexpr int kHorizontalSpacing = 1021;
inline constexpr int kVerticalSpacing = 1394;

}  // namespace velkaro::editor::actionids
