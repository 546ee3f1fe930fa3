/* The installed header in a C99 program: every declaration must be valid C,
 * the Windows operations included. The consumer calls this once. */
#include <bilmex.h>

int ConsumerFromC(void)
{
    DateRec date = {2024, 25, 12};
    char text[11];
    return IsHoliday(date.year, DayMonthOf(date)) &&
           FormatDate(2024, MakeDayMonth(25, 12), text)[0] == '2';
}
