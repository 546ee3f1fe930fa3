// The floor of the setup benchmark: a Windows program that does nothing but
// show one information box like the setup's report and end when it is closed.
// What the setup costs above this is its own work.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    MessageBoxA(nullptr,
                "Instala\xE7\xE3o do Trelvano conclu\xED"
                "da.",
                "Instalador", MB_OK | MB_ICONINFORMATION);
    return 0;
}
