// The document numbers per call, to be read beside the CPF check
// (identity_bench.cpp): the bare check over collected digits, and the whole
// reading of a typed, masked text through the C routine a form calls.
#include <benchmark/benchmark.h>

#include <string_view>

#include "common/bilmex.h"
#include "common/documents/detail/documents.h"

namespace {

using namespace bilmex::detail;

// The check alone over bare characters: state, number.
void BM_StateRegistrationCheck(benchmark::State& state, std::string_view code,
                               std::string_view bare)
{
    for (auto _ : state) benchmark::DoNotOptimize(IsValidStateRegistrationNumber(code, bare));
}
BENCHMARK_CAPTURE(BM_StateRegistrationCheck, SP, "SP", "110042490114");
BENCHMARK_CAPTURE(BM_StateRegistrationCheck, MG, "MG", "0623079040081");
// Bahia's 8 digits come after its two layouts of 9; Tocantins' 11 after its 9.
BENCHMARK_CAPTURE(BM_StateRegistrationCheck, BA8, "BA", "61234557");
BENCHMARK_CAPTURE(BM_StateRegistrationCheck, TO11, "TO", "29010227836");

void BM_StateRegistrationTyped(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(IsValidStateRegistration("SP", "110.042.490.114", 0));
}
BENCHMARK(BM_StateRegistrationTyped);

// Through a pointer, as a form's table of fields would call them.
void BM_DigitsCheck(benchmark::State& state, bool (*check)(std::string_view),
                    std::string_view digits)
{
    for (auto _ : state) benchmark::DoNotOptimize(check(digits));
}
BENCHMARK_CAPTURE(BM_DigitsCheck, Pis, IsValidPisDigits, "12056874107");
BENCHMARK_CAPTURE(BM_DigitsCheck, VoterCard, IsValidVoterCardDigits, "102385010671");
BENCHMARK_CAPTURE(BM_DigitsCheck, Cnh, IsValidCnhDigits, "69044271146");
BENCHMARK_CAPTURE(BM_DigitsCheck, Renavam, IsValidRenavamDigits, "14283256656");
BENCHMARK_CAPTURE(BM_DigitsCheck, CourtCase, IsValidCourtCaseDigits, "00110060720168200100");
BENCHMARK_CAPTURE(BM_DigitsCheck, InvoiceKey, IsValidInvoiceKeyChars,
                  "35240111222333000181550010000001231123456780");

// Typed texts through the C routines.
void BM_TypedCheck(benchmark::State& state, int32_t (*check)(const char*), const char* typed)
{
    for (auto _ : state) benchmark::DoNotOptimize(check(typed));
}
BENCHMARK_CAPTURE(BM_TypedCheck, Pis, IsValidPis, "120.56874.10-7");
BENCHMARK_CAPTURE(BM_TypedCheck, VoterCard, IsValidVoterCard, "1023 8501 0671");
BENCHMARK_CAPTURE(BM_TypedCheck, Cnh, IsValidCnh, "690.442.711-46");
BENCHMARK_CAPTURE(BM_TypedCheck, Renavam, IsValidRenavam, "639884962");
BENCHMARK_CAPTURE(BM_TypedCheck, Plate, IsValidPlate, "abc-1d23");
BENCHMARK_CAPTURE(BM_TypedCheck, CourtCase, IsValidCourtCase, "0011006-07.2016.8.20.0100");
BENCHMARK_CAPTURE(BM_TypedCheck, Phone, IsValidPhone, "+55 (11) 91234-5678");
BENCHMARK_CAPTURE(BM_TypedCheck, InvoiceKey, IsValidInvoiceKey,
                  "3524 0111 2223 3300 0181 5500 1000 0001 2311 2345 6780");

void BM_CepState(benchmark::State& state)
{
    char buffer[3];
    for (auto _ : state) benchmark::DoNotOptimize(CepState("69301-000", buffer));
}
BENCHMARK(BM_CepState);

}  // namespace
