#pragma once

class QLineEdit;

// Lets the box keep only what a phone number is written with, digits and hyphens: whatever else a
// typed key or a paste brings is dropped, and its digits and hyphens stay, so that a number copied
// with blanks or words around it ("010 1234 5678", "010-1234-5678abc") can be pasted.
void TakePhoneTyping(QLineEdit& box);
