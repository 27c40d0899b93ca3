/// @file
/// The whole public interface of `kivbase`.
#pragma once

#include "kivbase/core/heap.h"
#include "kivbase/messaging/callbacks.h"
#include "kivbase/messaging/cb_dialog.h"
#include "kivbase/messaging/log_functions.h"
#include "kivbase/messaging/log_switches.h"
#include "kivbase/messaging/log_types.h"
#include "kivbase/messaging/message_id.h"
#include "kivbase/messaging/message_screen.h"
#include "kivbase/messaging/progress_observer.h"
#include "kivbase/messaging/ui_event.h"
#include "kivbase/text/arg_cursor.h"
#include "kivbase/text/basic_string.h"
#include "kivbase/text/literal_string.h"
#include "kivbase/text/string_allocator.h"
#include "kivbase/text/string_body.h"
#include "kivbase/text/string_hash.h"
#include "kivbase/text/ustring.h"
#include "kivbase/text/wstring.h"
