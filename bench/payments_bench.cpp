// The payment checks per call, in the same table as the CPF check
// (identity_bench.cpp): a boleto line or barcode read from typed text, a Pix
// key normalised, a Pix code written and read back, and the CRC alone.
#include <benchmark/benchmark.h>

#include "common/payments/detail/payments.h"

namespace {

using namespace bilmex::detail;

constexpr DateRec kToday{2026, 15, 6};
constexpr std::string_view kBcbExample =
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
    "5913Fulano de Tal6008BRASILIA62070503***63041D3D";

void BM_BoletoLine(benchmark::State& state)
{
    const std::string_view typed = "34198.53241 94297.019419 40804.574073 7 16770000123456";
    for (auto _ : state) benchmark::DoNotOptimize(ReadBoletoText(typed, kToday));
}
BENCHMARK(BM_BoletoLine);

void BM_BoletoBarcode(benchmark::State& state)
{
    const std::string_view typed = "34197167700001234568532494297019414080457407";
    for (auto _ : state) benchmark::DoNotOptimize(ReadBoletoText(typed, kToday));
}
BENCHMARK(BM_BoletoBarcode);

void BM_BoletoCollectionLine(benchmark::State& state)
{
    const std::string_view typed = "86941202346-4 75117536712-3 34844853620-3 96829598534-4";
    for (auto _ : state) benchmark::DoNotOptimize(ReadBoletoText(typed, kToday));
}
BENCHMARK(BM_BoletoCollectionLine);

void BM_PixKeyCpf(benchmark::State& state)
{
    const std::string_view typed = "123.456.789-09";
    for (auto _ : state) benchmark::DoNotOptimize(NormalisePixKeyText(typed));
}
BENCHMARK(BM_PixKeyCpf);

void BM_PixKeyEmail(benchmark::State& state)
{
    const std::string_view typed = "Fulano.de.Tal@Example.com.br";
    for (auto _ : state) benchmark::DoNotOptimize(NormalisePixKeyText(typed));
}
BENCHMARK(BM_PixKeyEmail);

void BM_PixCodeWrite(benchmark::State& state)
{
    const PixCodeRequest request{"123e4567-e12b-12d1-a456-426655440000", "Fulano de Tal",
                                 "Bras\xEDlia", 12345, ""};
    for (auto _ : state) benchmark::DoNotOptimize(WritePixPayload(request));
}
BENCHMARK(BM_PixCodeWrite);

void BM_PixCodeRead(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(ReadPixPayload(kBcbExample));
}
BENCHMARK(BM_PixCodeRead);

void BM_Crc16Payload(benchmark::State& state)
{
    const std::string_view body = kBcbExample.substr(0, kBcbExample.size() - 4);
    for (auto _ : state) benchmark::DoNotOptimize(Crc16Ccitt(body));
}
BENCHMARK(BM_Crc16Payload);

}  // namespace
