// CRC-16/CCITT as the EMV QR format (EMVCo Merchant-Presented Mode, ISO/IEC
// 13239) closes a payload with it: polynomial 0x1021, initial value 0xFFFF,
// bits taken from the most significant, no final XOR.
#include <array>

#include "common/payments/detail/payments.h"

namespace bilmex::detail {
namespace {

constexpr std::uint16_t kPolynomial = 0x1021;

// The register after shifting one byte through it from zero, for every byte.
constexpr auto kTable = [] {
    std::array<std::uint16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned crc = byte << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000u) != 0 ? (crc << 1) ^ kPolynomial : crc << 1;
        table[byte] = static_cast<std::uint16_t>(crc);
    }
    return table;
}();

}  // namespace

std::uint16_t Crc16Ccitt(std::string_view bytes)
{
    unsigned crc = 0xFFFF;
    for (char c : bytes) {
        const unsigned index = ((crc >> 8) ^ static_cast<unsigned char>(c)) & 0xFFu;
        crc = ((crc << 8) ^ kTable[index]) & 0xFFFFu;
    }
    return static_cast<std::uint16_t>(crc);
}

}  // namespace bilmex::detail
