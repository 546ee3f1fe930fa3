// The date and time fields on a dialog's controls: read what the user typed,
// normalise it against today's local date, and write the control once, also
// when the text does not change, so a watcher sees one change per call.
#include "common/bilmex.h"
#include "common/fields/detail/fields.h"

using namespace bilmex::detail;

extern "C" int32_t MonthYearField(HWND dialog, int32_t control)
{
    const FieldText typed = ReadControl(dialog, control, kMonthYearChars);
    const FieldText text = NormaliseMonthYear(typed.view(), LocalToday());
    return SetDlgItemTextA(dialog, control, text.c_str());
}

extern "C" DateRec DateField(HWND dialog, int32_t control)
{
    const FieldText typed = ReadControl(dialog, control, kDateChars);
    const DateEdit edit = NormaliseDate(typed.view(), LocalToday());
    SetDlgItemTextA(dialog, control, edit.text.c_str());
    return edit.date;
}

extern "C" int32_t TimeField(HWND dialog, int32_t control)
{
    const FieldText typed = ReadControl(dialog, control, kTimeChars);
    return SetDlgItemTextA(dialog, control, NormaliseTime(typed.view()).c_str());
}
