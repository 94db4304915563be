#pragma once

// Tests only: catches what the about window would open in the browser while it lives.

#include "foundation/opened_links_test_support.h"

using OpenedAboutUrls = OpenedLinks;
