# The first-run sheet's controller and the gate that seeds at its end.
target_sources(quorvale_app PRIVATE
    onboarding/firstrun.cpp onboarding/firstrun.h
    onboarding/onboardingcontroller.cpp onboarding/onboardingcontroller.h
    onboarding/onboardingsummaryline.h
)
