/* Accent-insensitive text: folding, comparison, search and the small text
 * edits the fields and forms use. Text is zero-terminated Windows-1252 in
 * buffers the caller owns and sizes; routines that change text do it in
 * place and return the buffer given. */
#ifndef BILMEX_TEXT_H
#define BILMEX_TEXT_H

#include "../export.h"

BILMEX_BEGIN_DECLS

int32_t FirstCharAboveFive(const char* text);
char FoldAccent(char c);
char* FoldText(char* text);
int32_t CompareFolded(const char* a, const char* b, int32_t n);
/* Points at the last character of the first occurrence, or is null. */
const char* FindFolded(const char* text, const char* pattern);
int32_t MatchFolded(const char* text, const char* pattern, int32_t n, int32_t mode);
void ParseSwitch(char* arg, int32_t* length, int32_t* code, int32_t* ask, int32_t width,
                 const char* table);
char* ControlsToSpaces(char* text);
char* TrimRight(char* text);
/* The buffer holds at least n + 1 characters; a negative n gives the empty text. */
char* PadRight(char* text, int32_t n);

BILMEX_END_DECLS

#endif /* BILMEX_TEXT_H */
