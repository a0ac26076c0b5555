#pragma once
// The three example projects, each put together by the user's steps of
// ExampleSteps and saved: the open project is the example afterwards.
namespace Examples {

// A residential building after SP 31-110-2003.
void MakeExemple1();
// A public building after SP 31-110-2003.
void MakeExemple2();
// A workshop after RTM 36.18.32.4-92.
void MakeExemple3();

}  // namespace Examples
