package android.app;

import android.content.Context;

/** Stands in for Android's Activity. */
public class Activity extends Context {}
