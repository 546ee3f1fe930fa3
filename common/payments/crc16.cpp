// CRC-16/CCITT as the EMV QR format (EMVCo Merchant-Presented Mode, ISO/IEC
// 13239) closes a payload with it: polynomial 0x1021, initial value 0xFFFF,
// bits taken from the most significant, no final XOR.
#include <array>

#include "common/payments/detail/payments.h"

namespace bilmex::detail {
namespace {

constexpr std::uint16_t kPolynomial = 0x1021;

// kTables[0][b]: the register after shifting byte b through it from zero;
// kTables[k][b]: the same followed by k zero bytes. Four bytes are then
// taken at once: their tables' entries are independent of one another, and
// by the linearity of the CRC their XOR is the register after the four
// ("slicing by four").
using Table = std::array<std::uint16_t, 256>;
constexpr auto kTables = [] {
    std::array<Table, 4> tables{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned crc = byte << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000u) != 0 ? (crc << 1) ^ kPolynomial : crc << 1;
        tables[0][byte] = static_cast<std::uint16_t>(crc);
    }
    for (std::size_t k = 1; k < tables.size(); ++k)
        for (unsigned byte = 0; byte < 256; ++byte) {
            const unsigned before = tables[k - 1][byte];
            tables[k][byte] = static_cast<std::uint16_t>((before << 8) ^ tables[0][before >> 8]);
        }
    return tables;
}();

constexpr unsigned Byte(char c)
{
    return static_cast<unsigned char>(c);
}

}  // namespace

std::uint16_t Crc16Ccitt(std::string_view bytes)
{
    unsigned crc = 0xFFFF;
    std::size_t i = 0;
    for (; i + 4 <= bytes.size(); i += 4)
        crc = kTables[3][(crc >> 8) ^ Byte(bytes[i])] ^
              kTables[2][(crc & 0xFFu) ^ Byte(bytes[i + 1])] ^ kTables[1][Byte(bytes[i + 2])] ^
              kTables[0][Byte(bytes[i + 3])];
    for (; i < bytes.size(); ++i)
        crc = ((crc << 8) ^ kTables[0][((crc >> 8) ^ Byte(bytes[i])) & 0xFFu]) & 0xFFFFu;
    return static_cast<std::uint16_t>(crc);
}

}  // namespace bilmex::detail
