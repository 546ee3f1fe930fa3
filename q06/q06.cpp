// Q06.dll: the suite's external picture library. Its one export,
// _LoadImage2, reads a JPEG, GIF or device-independent bitmap file once into
// memory of its own, checks those bytes (the format by its signature, the
// declared dimensions against the pixel budget, the declared data against
// the file's size, the scans and blocks against their limits, the memory of
// the load), and only then makes a bitmap of those same bytes: a bitmap file
// directly into its DIB section, a JPEG or GIF through the Windows Imaging
// Component's decoder for that format, converted a strip of rows at a time
// into a 32-bit DIB section. The bitmap belongs to the caller and outlives
// the library.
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

#include "common/detail/gdi.h"
#include "common/detail/owners.h"
#include "common/pictures/detail/picture_bytes.h"
#include "common/pictures/detail/picture_check.h"

namespace {

using namespace bilmex::detail;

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
        case PictureFormat::kUnknown:
            break;
    }
    return nullptr;
}

// Rows converted at a time: about 1 MiB of the bitmap, so that the format
// converter's own buffer stays that small whatever the picture's size.
UINT StripRows(UINT width)
{
    const UINT rows = (UINT{1} << 20) / (width * 4);
    return rows > 0 ? rows : 1;
}

// A top-down 32-bit DIB section of the frame's size with its pixels, filled
// strip by strip straight from the converter.
HBITMAP CopyToDibSection(IWICBitmapSource* source, const PictureCheck& check)
{
    UINT width = 0;
    UINT height = 0;
    if (FAILED(source->GetSize(&width, &height))) return nullptr;
    // The memory of the load was reckoned on the checked size.
    if (width != check.width || height != check.height) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    GdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return nullptr;
    const UINT stride = width * 4;
    const UINT strip = StripRows(width);
    auto* rows = static_cast<BYTE*>(bits);
    for (UINT top = 0; top < height; top += strip) {
        const UINT count = height - top < strip ? height - top : strip;
        const WICRect rect{0, static_cast<INT>(top), static_cast<INT>(width),
                           static_cast<INT>(count)};
        if (FAILED(source->CopyPixels(&rect, stride, stride * count,
                                      rows + static_cast<std::size_t>(top) * stride)))
            return nullptr;
    }
    return bitmap.release();
}

HBITMAP Decode(std::span<const std::uint8_t> file, const CLSID& decoderClass,
               const PictureCheck& check)
{
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, factory.put_void())))
        return nullptr;
    // The decoder reads the checked bytes themselves, from read-only pages:
    // it never writes to a stream it decodes.
    ComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.put()))) return nullptr;
    if (FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(file.data()),
                                            static_cast<DWORD>(file.size()))))
        return nullptr;
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(CoCreateInstance(decoderClass, nullptr, CLSCTX_INPROC_SERVER, IID_IWICBitmapDecoder,
                                decoder.put_void())))
        return nullptr;
    if (FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand))) return nullptr;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.put()))) return nullptr;
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.put()))) return nullptr;
    if (FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return nullptr;
    return CopyToDibSection(converter.get(), check);
}

}  // namespace

// Exported as "_LoadImage2" by q06.def, in both the 32- and the 64-bit build.
// The window is accepted for the interface's sake; nothing is shown in it.
extern "C" HBITMAP __cdecl Q06LoadImage2(HWND window, const char* name)
{
    (void)window;
    if (!name) return nullptr;
    const PictureBytes file(name);
    if (!file) return nullptr;
    const PictureCheck check = CheckPictureFile(file.bytes());
    if (!check.accepted()) return nullptr;
    if (check.format == PictureFormat::kBitmap) return DibSectionOfBitmap(file.bytes());
    const CLSID* decoderClass = DecoderOf(check.format);
    if (!decoderClass) return nullptr;
    const ComRuntime com;
    if (!com.usable()) return nullptr;
    return Decode(file.bytes(), *decoderClass, check);
}
