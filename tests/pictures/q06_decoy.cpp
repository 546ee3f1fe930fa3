// Q06Decoy.dll: a stand-in for a Q06.dll that someone put where it does not
// belong. It has no _LoadImage2; being loaded at all leaves the file
// "q06-decoy-loaded.txt" in the current folder, which the picture tests look
// for.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        HANDLE marker = CreateFileA("q06-decoy-loaded.txt", GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
    }
    return TRUE;
}

// Something to export, so that the library is an ordinary one.
extern "C" __declspec(dllexport) int Q06DecoyVersion()
{
    return 1;
}
