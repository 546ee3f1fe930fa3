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
constexpr std::size_t kSlices = 4;

constexpr Table ByteTable()
{
    Table table{};
    for (unsigned byte = 0; byte != 256; ++byte) {
        unsigned crc = byte << 8;
        for (int bit = 0; bit != 8; ++bit)
            crc = (crc & 0x8000u) != 0 ? (crc << 1) ^ kPolynomial : crc << 1;
        table[byte] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

// The table for a byte followed by one more zero byte than `before`'s.
constexpr Table ShiftedTable(const Table& before, const Table& byteTable)
{
    Table table{};
    for (unsigned byte = 0; byte != 256; ++byte) {
        const unsigned crc = before[byte];
        table[byte] = static_cast<std::uint16_t>((crc << 8) ^ byteTable[crc >> 8]);
    }
    return table;
}

constexpr auto kTables = [] {
    std::array<Table, kSlices> tables{};
    tables[0] = ByteTable();
    for (std::size_t k = 1; k != kSlices; ++k) tables[k] = ShiftedTable(tables[k - 1], tables[0]);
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
    for (; i + kSlices <= bytes.size(); i += kSlices)
        crc = kTables[3][(crc >> 8) ^ Byte(bytes[i])] ^
              kTables[2][(crc & 0xFFu) ^ Byte(bytes[i + 1])] ^ kTables[1][Byte(bytes[i + 2])] ^
              kTables[0][Byte(bytes[i + 3])];
    for (; i < bytes.size(); ++i)
        crc = ((crc << 8) ^ kTables[0][((crc >> 8) ^ Byte(bytes[i])) & 0xFFu]) & 0xFFFFu;
    return static_cast<std::uint16_t>(crc);
}

}  // namespace bilmex::detail
