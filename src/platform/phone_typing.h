#pragma once

class QLineEdit;

// Lets the box take only what a phone number is written with, digits and hyphens: a typed or
// pasted text with anything else in it is refused whole. The program itself may still set any text.
void TakePhoneTyping(QLineEdit& box);
