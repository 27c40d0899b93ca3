// The two instances of `TKivString`. Its members are defined by topic in the headers below, and compiled
// only here. The stored form is in string_io.cpp, because it reaches up to the file handles.

#include "kivbase/text/basic_string.h"

#include "kivbase/text/basic_string/case.h"
#include "kivbase/text/basic_string/compare.h"
#include "kivbase/text/basic_string/edit.h"
#include "kivbase/text/basic_string/numbers.h"
#include "kivbase/text/basic_string/search.h"
#include "kivbase/text/basic_string/storage.h"

template class TKivString<char>;
template class TKivString<KivWChar>;
