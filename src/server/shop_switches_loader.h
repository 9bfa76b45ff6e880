#pragma once

// Reads the shop's POS and feature switches from its member state: gQRCheckYN, gOkPosCheck,
// gEzPosCheck, gGolfCheck and gRobotUse ("Y" exactly is True), and gPosKind from them in the
// priority OK POS, EZ POS, golf. A shop record with an empty member number has no switch on. A list
// without the shop (or its member number), a state without the shop's name, and a state without a
// switch are asked once more; the same twice, the switches not in it keep their earlier values. A
// list or state that did not come whole changes nothing and returns false: the switches are then
// read again.
bool Load_포스종류();
