// CRC-16/CCITT as the EMV QR format (EMVCo Merchant-Presented Mode, ISO/IEC
// 13239) closes a payload with it: polynomial 0x1021, initial value 0xFFFF,
// bits taken from the most significant, no final XOR.
#include <array>

#include "common/payments/detail/payments.h"

namespace bilmex::detail {
namespace {

constexpr std::uint16_t kPolynomial = 0x1021;
constexpr unsigned kInitialValue = 0xFFFF;

// kTables[0][b]: the register after shifting byte b through it from zero;
// kTables[k][b]: the same followed by k zero bytes. Sixteen bytes are then
// taken at once: their entries are independent of one another, and by the
// linearity of the CRC their XOR is the register after the sixteen
// ("slicing by sixteen"). Only the first two bytes wait for the register.
using Table = std::array<std::uint16_t, 256>;
constexpr std::size_t kSlices = 16;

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

alignas(64) constexpr auto kTables = [] {
    std::array<Table, kSlices> tables{};
    tables[0] = ByteTable();
    for (std::size_t k = 1; k != kSlices; ++k) tables[k] = ShiftedTable(tables[k - 1], tables[0]);
    return tables;
}();

constexpr unsigned Byte(char c)
{
    return static_cast<unsigned char>(c);
}

// The register after `count` bytes (1 to kSlices) from `bytes`: byte i is
// followed by count - 1 - i others, and the register's two bytes are XORed
// into the first two.
unsigned Slice(unsigned crc, const char* bytes, std::size_t count)
{
    if (count == 1) return ((crc << 8) ^ kTables[0][(crc >> 8) ^ Byte(bytes[0])]) & 0xFFFFu;
    unsigned next = kTables[count - 1][(crc >> 8) ^ Byte(bytes[0])] ^
                    kTables[count - 2][(crc & 0xFFu) ^ Byte(bytes[1])];
    for (std::size_t i = 2; i != count; ++i) next ^= kTables[count - 1 - i][Byte(bytes[i])];
    return next;
}

}  // namespace

std::uint16_t Crc16Ccitt(std::string_view bytes)
{
    unsigned crc = kInitialValue;
    std::size_t i = 0;
    for (; i + kSlices <= bytes.size(); i += kSlices) crc = Slice(crc, bytes.data() + i, kSlices);
    if (i != bytes.size()) crc = Slice(crc, bytes.data() + i, bytes.size() - i);
    return static_cast<std::uint16_t>(crc);
}

}  // namespace bilmex::detail
