#pragma once

class QLineEdit;

// Lets the box keep only what a phone number is written with, digits and hyphens: whatever else a
// typed key or a paste brings is dropped, and its digits and hyphens stay, so that a number copied
// with blanks or words around it ("010 1234 5678", "010-1234-5678abc") can be pasted. A number
// written for calls from abroad, beginning with "+82", is the same number with "0" in its place
// ("+82 10 1234 5678" is 01012345678).
void TakePhoneTyping(QLineEdit& box);
