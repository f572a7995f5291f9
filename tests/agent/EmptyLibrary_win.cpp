// A library with nothing in it, built as the project builds libraries: the
// baseline of what loading a library adds to a program.
#include <windows.h>

extern "C" __declspec(dllexport) int EmptyLibraryMarker() { return 0; }
