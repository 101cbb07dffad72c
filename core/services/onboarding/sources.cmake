# First-run onboarding: the use cases and what picking them sets up.
target_sources(quorvale_core PRIVATE
    services/onboarding/onboardingseeder.cpp services/onboarding/onboardingseeder.h
    services/onboarding/onboardingusecase.cpp services/onboarding/onboardingusecase.h
)
