#pragma once

// What accessibility sees of the segmented control: each segment a page tab named by its title
// and checked while active, whose press selects it as a click does; the container a page-tab list
// whose children are its segment views only. Installed by the first view that needs it.

void installSegmentAccessibility();
