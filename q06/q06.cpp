// Q06.dll: the suite's external picture library. Its one export,
// _LoadImage2, reads a JPEG, GIF or device-independent bitmap file, checks
// its bytes (the format by its signature, the declared dimensions against
// the pixel budget, the declared data against the file's size), and only
// then decodes those same bytes with the Windows Imaging Component's decoder
// for that format into a 32-bit DIB section that belongs to the caller and
// outlives the library.
//
// The library is loaded and unloaded for every picture, so it must leave
// nothing behind: it is built without C++ exceptions and run-time type
// information and linked by the C driver, so that no C++ run time is in it:
// with the exception support linked in statically, every unload was seen to
// leave some 4 KiB behind.
#include <wincodec.h>
#include <windows.h>

#include <cstdint>
#include <span>

#include "common/pictures/detail/mapped_file.h"
#include "common/pictures/detail/picture_check.h"

namespace {

// Releases a COM interface pointer when it goes.
template <typename Interface>
class ComPtr {
  public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr()
    {
        if (pointer_) pointer_->Release();
    }
    Interface** out() { return &pointer_; }
    Interface* operator->() const { return pointer_; }
    Interface* get() const { return pointer_; }

  private:
    Interface* pointer_ = nullptr;
};

// The component runtime on this thread for the length of one call; a thread
// already in another apartment model keeps its own and is used as it is.
class ComScope {
  public:
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope()
    {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    bool usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

  private:
    HRESULT result_;
};

using bilmex::detail::PictureFormat;

// The system's decoder of each format, chosen by the file's signature: no
// other decoder the system may have gets to read the file.
const CLSID* DecoderOf(PictureFormat format)
{
    switch (format) {
        case PictureFormat::kJpeg:
            return &CLSID_WICJpegDecoder;
        case PictureFormat::kGif:
            return &CLSID_WICGifDecoder;
        case PictureFormat::kBitmap:
            return &CLSID_WICBmpDecoder;
        case PictureFormat::kUnknown:
            break;
    }
    return nullptr;
}

// A top-down 32-bit DIB section of the frame's size with its pixels.
HBITMAP CopyToDibSection(IWICBitmapSource* source)
{
    UINT width = 0;
    UINT height = 0;
    if (FAILED(source->GetSize(&width, &height)) || width == 0 || height == 0) return nullptr;
    // Checked again on what the decoder found, before any pixel is made.
    if (!bilmex::detail::WithinPixelBudget(width, height)) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return nullptr;
    const UINT stride = width * 4;
    if (FAILED(source->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

HBITMAP Decode(std::span<const std::uint8_t> file, const CLSID& decoderClass)
{
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out()))))
        return nullptr;
    // The decoder reads the checked bytes themselves; it never writes to a
    // stream it decodes, so the read-only view is handed over as it is.
    ComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.out()))) return nullptr;
    if (FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(file.data()),
                                            static_cast<DWORD>(file.size()))))
        return nullptr;
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(CoCreateInstance(decoderClass, nullptr, CLSCTX_INPROC_SERVER, IID_IWICBitmapDecoder,
                                reinterpret_cast<void**>(decoder.out()))))
        return nullptr;
    if (FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand))) return nullptr;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.out()))) return nullptr;
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.out()))) return nullptr;
    if (FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return nullptr;
    return CopyToDibSection(converter.get());
}

}  // namespace

// Exported as "_LoadImage2" by q06.def, in both the 32- and the 64-bit build.
// The window is accepted for the interface's sake; nothing is shown in it.
extern "C" HBITMAP __cdecl Q06LoadImage2(HWND window, const char* name)
{
    (void)window;
    if (!name) return nullptr;
    const bilmex::detail::MappedFile file(name);
    if (!file) return nullptr;
    const auto check = bilmex::detail::CheckPictureFile(file.bytes());
    const CLSID* decoderClass = DecoderOf(check.format);
    if (!check.accepted() || !decoderClass) return nullptr;
    ComScope com;
    if (!com.usable()) return nullptr;
    return Decode(file.bytes(), *decoderClass);
}
