#pragma once

// Reads the shop's POS and feature switches from its member state: gQRCheckYN, gOkPosCheck,
// gEzPosCheck, gGolfCheck and gRobotUse ("Y" exactly is True), and gPosKind from them in the
// priority OK POS, EZ POS, golf. Everything starts at -1 / False once the answers have come whole,
// so a shop record without a member number, or a state without "storename", keeps nothing of an
// earlier login. A list or state that did not come whole, or a list without the shop, changes
// nothing and returns false: the switches are then not known to be off.
bool Load_포스종류();
