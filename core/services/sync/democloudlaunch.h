#pragma once

// What the demo back ends of one launch share: the simulated partner acts at most once per launch,
// whichever back end pulls first. Its owner builds the back ends and outlives them.
struct DemoCloudLaunch {
    bool partnerActed = false;
};
