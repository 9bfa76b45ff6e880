#pragma once

// Reads the shop's POS and feature switches from its member state: gQRCheckYN, gOkPosCheck,
// gEzPosCheck, gGolfCheck and gRobotUse ("Y" exactly is True), and gPosKind from them in the
// priority OK POS, EZ POS, golf. A shop record with an empty member number has no switch on. A list
// or state that did not come whole, a list without the shop, a shop record without its member
// number, or a state without one of the five switches changes nothing and returns false: the
// switches are then not known, and read again.
bool Load_포스종류();
