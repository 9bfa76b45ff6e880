#pragma once

// Reads the shop's POS and feature switches from its member state: gQRCheckYN, gOkPosCheck,
// gEzPosCheck, gGolfCheck and gRobotUse ("Y" exactly is True), and gPosKind from them in the
// priority OK POS, EZ POS, golf. A shop record without a member number has no switch on. A list or
// state that did not come whole, a list without the shop, or a state without one of the five
// switches changes nothing and returns false: the switches are then not known, and read again.
bool Load_포스종류();
