// The state of a CEP: the ends of the ranges, the gaps, and what is no CEP.
#include <gtest/gtest.h>

#include <string>

#include "common/bilmex.h"
#include "common/documents/detail/documents.h"
#include "tests/native/document_cases.h"

namespace {

using document_cases::Written;

TEST(CepState, RangesAndTheirEnds)
{
    const struct {
        const char* typed;
        const char* state;
    } cases[] = {
        {"00999-999", ""},
        {"01000-000", "SP"},
        {"19999-999", "SP"},
        {"20000-000", "RJ"},
        {"28999-999", "RJ"},
        {"29000-000", "ES"},
        {"39999-999", "MG"},
        {"40000000", "BA"},
        {"49000-000", "SE"},
        {"56999-999", "PE"},
        {"57000-000", "AL"},
        {"58000-000", "PB"},
        {"59000-000", "RN"},
        {"60000-000", "CE"},
        {"64000-000", "PI"},
        {"65000-000", "MA"},
        {"68899-999", "PA"},
        {"68900-000", "AP"},
        {"69000-000", "AM"},
        {"69299-999", "AM"},
        {"69300-000", "RR"},
        {"69399-999", "RR"},
        {"69400-000", "AM"},
        {"69899-999", "AM"},
        {"69900-000", "AC"},
        {"70000-000", "DF"},
        {"72799-999", "DF"},
        {"72800-000", "GO"},
        {"72999-999", "GO"},
        {"73000-000", "DF"},
        {"73699-999", "DF"},
        {"73700-000", "GO"},
        {"76799-999", "GO"},
        {"76800-000", "RO"},
        {"76999-999", "RO"},
        {"77000-000", "TO"},
        {"78000-000", "MT"},
        {"78899-999", "MT"},
        {"78900-000", ""},
        {"78999-999", ""},
        {"79000-000", "MS"},
        {"80000-000", "PR"},
        {"88000-000", "SC"},
        {"90000-000", "RS"},
        {"99999-999", "RS"},
        {"01310-10", ""},
        {"013101000", ""},
        {"CEP 01310-100", "SP"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Written(3, [&](char* b) { return CepState(c.typed, b); }), c.state);
    }
    EXPECT_EQ(Written(3, [](char* b) { return CepState(nullptr, b); }), "");
    EXPECT_EQ(CepState("01310-100", nullptr), nullptr);
}

}  // namespace
