#pragma once
// What assistive technology sees of a skinned window: every hot zone with a command is a button
// named by its tooltip (or its command's text) that a screen reader can press, and every label
// button a button named the same way. The factory is installed once, by the first surface or
// label button made.
namespace korvel {

void installSkinAccessibility();

}  // namespace korvel
