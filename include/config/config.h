/// @file
/// The whole public interface of `config`.
#pragma once

#include "config/config_default.h"
#include "config/config_globals.h"
#include "config/connection_settings.h"
#include "config/data_set.h"
#include "config/data_version.h"
#include "config/directories.h"
#include "config/directory_mgr.h"
#include "config/export.h"
#include "config/grid_version_string.h"
#include "config/key_tree.h"
#include "config/reg_util.h"
#include "config/registry.h"
#include "config/settings.h"
#include "config/settings_search.h"
