// The CPF and CNPJ check per call: the bare check-digit test over collected
// characters, and the whole field normalisation from typed text.
#include <benchmark/benchmark.h>

#include "common/fields/detail/fields.h"

namespace {

using namespace bilmex::detail;

void BM_CpfCheck(benchmark::State& state)
{
    const std::string_view digits = "12345678909";
    for (auto _ : state) benchmark::DoNotOptimize(IsValidCpf(digits));
}
BENCHMARK(BM_CpfCheck);

void BM_CnpjCheck(benchmark::State& state)
{
    const std::string_view digits = "11222333000181";
    for (auto _ : state) benchmark::DoNotOptimize(IsValidCnpj(digits));
}
BENCHMARK(BM_CnpjCheck);

void BM_CnpjCheckAlphanumeric(benchmark::State& state)
{
    const std::string_view chars = "12ABC34501DE35";
    for (auto _ : state) benchmark::DoNotOptimize(IsValidCnpj(chars));
}
BENCHMARK(BM_CnpjCheckAlphanumeric);

void BM_CpfFieldMasked(benchmark::State& state)
{
    const std::string_view typed = "123.456.789-09";
    for (auto _ : state) benchmark::DoNotOptimize(NormaliseCpf(typed, true));
}
BENCHMARK(BM_CpfFieldMasked);

void BM_CnpjFieldMasked(benchmark::State& state)
{
    const std::string_view typed = "11.222.333/0001-81";
    for (auto _ : state) benchmark::DoNotOptimize(NormaliseCnpj(typed, true));
}
BENCHMARK(BM_CnpjFieldMasked);

// The slowest path: the digits give no number, so the letters are read too.
void BM_CnpjFieldAlphanumeric(benchmark::State& state)
{
    const std::string_view typed = "12.ABC.345/01DE-35";
    for (auto _ : state) benchmark::DoNotOptimize(NormaliseCnpj(typed, true));
}
BENCHMARK(BM_CnpjFieldAlphanumeric);

}  // namespace
