/* What every header of the library shares: the fixed-width integers and the
 * C linkage of its declarations, so that C and C++ programs include the same
 * headers. */
#ifndef BILMEX_EXPORT_H
#define BILMEX_EXPORT_H

#include <stdint.h>

#ifdef __cplusplus
#define BILMEX_BEGIN_DECLS extern "C" {
#define BILMEX_END_DECLS }
#else
#define BILMEX_BEGIN_DECLS
#define BILMEX_END_DECLS
#endif

#endif /* BILMEX_EXPORT_H */
