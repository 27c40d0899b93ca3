/// @file
/// The Albers equal-area conic projection between degrees and the flat coordinates of a region's map data.
#pragma once

#include "kivbase/geometry/point.h"

/// Map x grows eastward and map y northward. Threads may share an object while none of them changes it.
class KIVBASE_API PrjAlber {
public:
    /// Starts with the plane of North America.
    PrjAlber();

    /// Map data is stored in these planes, so their parameters can never change. Asia, Africa and Oceania
    /// have one plane between them.
    void SetNA();
    void SetSA();
    void SetEurope();
    void SetAsia();
    void SetAfrica();
    void SetOceania();

    /// The nominal map units to a mile. The projection does not use it.
    double GetMileRatio() const;

    /// The integer form rounds half away from zero.
    void LongLat2Albers(double longitude, double latitude, KivLong& x, KivLong& y) const;
    void LongLat2Albers(double longitude, double latitude, double& x, double& y) const;

    /// The inverse, to some millionths of a degree. A point off the globe gets the nearer pole's latitude.
    void Albers2LongLat(double x, double y, double& longitude, double& latitude) const;

    /// Turns degrees clockwise from north into radians counter-clockwise from east. West is +pi.
    double True2RadianAngle(double heading) const;

    /// The angle in radians, seen from a map point, from the projected pole on the central meridian to the
    /// place where all meridians converge. 0 for a point in line with either of them on an axis.
    double CorrectAlbersAngle(const KivPoint& point) const;

private:
    struct Plane {
        double mileRatio;
        double firstParallel;
        double secondParallel;
        double originLatitude;
        double centralLongitude;
        double scale;
        double falseEasting;
        double falseNorthing;
    };

    /// What the standard parallels make of the cone.
    struct Cone {
        double n;  ///< The angle between two meridians on the map, for each unit of it on the globe.
        double k;  ///< The radius of the pole's arc, in diameters of the sphere.
    };

    Cone GetCone() const;

    /// The projection before scale and false origin, relative to the cone's apex.
    TKivPoint<double> L2APoly(const Cone& cone, double longitude, double latitude) const;
    TKivPoint<double> Origin(const Cone& cone) const;
    KivPoint MapPoint(double longitude, double latitude) const;
    KivPoint MeridiansMeet() const;

    Plane m_plane{};
    double m_diameter;  ///< Of the sphere, before scale.
};
