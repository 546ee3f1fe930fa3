// Answers payment questions on standard input, one a line, with the
// library's public operations, for the script that holds them against the
// npm peers. Texts travel as hexadecimal bytes ("-" for the empty text), so
// Windows-1252 and blanks pass unchanged. Questions and answers:
//   boleto Y M D TEXT      status kind bank segment valueId hasAmount amount due Y M D
//                          BARCODE LINE SHOWN
//   key TEXT               kind KEY
//   write KEY NAME CITY AMOUNT TXID   status CODE
//   read PAYLOAD           status fault faultSub dynamic initiation keyKind hasAmount
//                          amount KEY URL NAME CITY TXID DESCRIPTION
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "common/bilmex.h"

namespace {

std::string FromHex(const std::string& hex)
{
    if (hex == "-") return "";
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string ToHex(const std::string& bytes)
{
    if (bytes.empty()) return "-";
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

std::string Boleto(std::istream& in)
{
    int year = 0, month = 0, day = 0;
    std::string text;
    in >> year >> month >> day >> text;
    const DateRec today{year, static_cast<int8_t>(day), static_cast<int8_t>(month)};
    BoletoInfo info;
    ReadBoleto(FromHex(text).c_str(), today, &info);
    std::ostringstream out;
    out << info.status << ' ' << info.kind << ' ' << info.bank << ' ' << info.segment << ' '
        << info.valueId << ' ' << info.hasAmount << ' ' << info.amountCents << ' ' << info.due
        << ' ' << info.dueDate.year << ' ' << int(info.dueDate.month) << ' '
        << int(info.dueDate.day) << ' ' << ToHex(info.barcode) << ' ' << ToHex(info.line) << ' '
        << ToHex(info.shown);
    return out.str();
}

std::string Key(std::istream& in)
{
    std::string text;
    in >> text;
    char key[BILMEX_PIX_KEY_SIZE];
    const int32_t kind = NormalisePixKey(FromHex(text).c_str(), key);
    return std::to_string(kind) + " " + ToHex(key);
}

std::string Write(std::istream& in)
{
    std::string key, name, city, txid;
    long long amount = 0;
    in >> key >> name >> city >> amount >> txid;
    char code[BILMEX_PIX_CODE_SIZE];
    const int32_t status = WritePixCode(FromHex(key).c_str(), FromHex(name).c_str(),
                                        FromHex(city).c_str(), amount, FromHex(txid).c_str(), code);
    return std::to_string(status) + " " + ToHex(code);
}

std::string Read(std::istream& in)
{
    std::string payload;
    in >> payload;
    PixCodeInfo info;
    ReadPixCode(FromHex(payload).c_str(), &info);
    std::ostringstream out;
    out << info.status << ' ' << info.fault << ' ' << info.faultSub << ' ' << info.dynamic << ' '
        << info.initiation << ' ' << info.keyKind << ' ' << info.hasAmount << ' '
        << info.amountCents << ' ' << ToHex(info.key) << ' ' << ToHex(info.url) << ' '
        << ToHex(info.name) << ' ' << ToHex(info.city) << ' ' << ToHex(info.txid) << ' '
        << ToHex(info.description);
    return out.str();
}

}  // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string question;
        in >> question;
        if (question == "boleto") {
            std::cout << Boleto(in) << '\n';
        } else if (question == "key") {
            std::cout << Key(in) << '\n';
        } else if (question == "write") {
            std::cout << Write(in) << '\n';
        } else if (question == "read") {
            std::cout << Read(in) << '\n';
        } else {
            std::cout << "unknown question\n";
        }
    }
    return 0;
}
