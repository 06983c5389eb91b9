#pragma once
// The two values the 'Text' dialog shares with the font reader: the height
// of the text in drawing units and the slant of the "Italic" style.
double GetTrueTypeTextHeight();
void SetTrueTypeTextHeight(double height);
// 0.3 for the "Italic" style, else 0.
double GetTrueTypeSlantFactor();
void SetTrueTypeSlantFactor(double slant);
